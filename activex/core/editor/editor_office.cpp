// Document import and paste methods.
#include "com_errors.h"
#include "editor_object.h"

namespace pelmora {

STDMETHODIMP EditorObject::ImportWord(BSTR, BSTR) { return NotAvailable(L"ImportWord"); }
STDMETHODIMP EditorObject::PasteWord(BSTR) { return NotAvailable(L"PasteWord"); }
STDMETHODIMP EditorObject::PasteImage(BSTR) { return NotAvailable(L"PasteImage"); }

}  // namespace pelmora
