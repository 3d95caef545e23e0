// Local-file upload of the references in a produced body.
#include "com_errors.h"
#include "editor_object.h"

namespace pelmora {

void EditorObject::StartUpload() { state_.done = true; }

STDMETHODIMP EditorObject::LocalUpload(BSTR) { return NotAvailable(L"LocalUpload"); }

}  // namespace pelmora
