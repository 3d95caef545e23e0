// Direct questions of the page and the file-list paste.
#include "com_errors.h"
#include "editor_object.h"

namespace pelmora {

// The answer is cleared before the call fails, so a caller that reads or frees it despite the
// error finds null. A null result pointer is passed over, and the failure is answered all the
// same.
STDMETHODIMP EditorObject::GetClipboardFlag(BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"GetClipboardFlag");
}
STDMETHODIMP EditorObject::QuickFormat() { return NotAvailable(L"QuickFormat"); }
STDMETHODIMP EditorObject::GetFlashHeader(BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"GetFlashHeader");
}
STDMETHODIMP EditorObject::DialogOpen(VARIANT_BOOL, VARIANT_BOOL, VARIANT, LONG, BSTR, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"DialogOpen");
}
STDMETHODIMP EditorObject::DialogSave(VARIANT_BOOL, VARIANT, LONG, BSTR, BSTR, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"DialogSave");
}
// The flag gets a defined value, VARIANT_FALSE, but the failed HRESULT is what tells "unknown"
// from "no printer".
STDMETHODIMP EditorObject::IsPrinterExist(VARIANT_BOOL* result) {
    if (result) *result = VARIANT_FALSE;
    return NotAvailable(L"IsPrinterExist");
}
STDMETHODIMP EditorObject::PasteFileList(BSTR) { return NotAvailable(L"PasteFileList"); }

}  // namespace pelmora
