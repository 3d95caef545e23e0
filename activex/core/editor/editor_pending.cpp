// Members whose features this build does not have yet: each answers a failed call naming itself.
#include "com_errors.h"
#include "editor_object.h"

namespace pelmora {

// Puts the member's name before a fixed text, so L"PasteWord" gives "PasteWord is not available in
// this build", and returns what FailCall answers for E_NOTIMPL. The name is made a std::wstring
// first because two wide character pointers cannot be added.
HRESULT EditorObject::NotAvailable(const wchar_t* member) {
    return FailCall(E_NOTIMPL, std::wstring(member) + L" is not available in this build", IID__Pelmora5);
}

// Members with a BSTR answer set it to null before failing, so the caller is not left with an
// undefined string to free; the pointer itself may be null.
STDMETHODIMP EditorObject::GetExcelWorkSheetName(BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"GetExcelWorkSheetName");
}
STDMETHODIMP EditorObject::ImportExcelSheet(BSTR, short, BSTR) { return NotAvailable(L"ImportExcelSheet"); }
STDMETHODIMP EditorObject::PasteExcel(BSTR) { return NotAvailable(L"PasteExcel"); }
STDMETHODIMP EditorObject::ImportWord(BSTR, BSTR) { return NotAvailable(L"ImportWord"); }
STDMETHODIMP EditorObject::ImportPPT(BSTR, BSTR) { return NotAvailable(L"ImportPPT"); }
STDMETHODIMP EditorObject::PasteWord(BSTR) { return NotAvailable(L"PasteWord"); }
STDMETHODIMP EditorObject::PasteImage(BSTR) { return NotAvailable(L"PasteImage"); }
STDMETHODIMP EditorObject::PasteFileList(BSTR) { return NotAvailable(L"PasteFileList"); }
STDMETHODIMP EditorObject::Capture(BSTR) { return NotAvailable(L"Capture"); }
STDMETHODIMP EditorObject::LocalUpload(BSTR) { return NotAvailable(L"LocalUpload"); }
STDMETHODIMP EditorObject::GetClipboardFlag(BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"GetClipboardFlag");
}
STDMETHODIMP EditorObject::QuickFormat() { return NotAvailable(L"QuickFormat"); }
STDMETHODIMP EditorObject::GetFlashHeader(BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"GetFlashHeader");
}
// The arguments are unnamed because none is looked at: the answer is the same failure whatever the
// page passes.
STDMETHODIMP EditorObject::DialogOpen(VARIANT_BOOL, VARIANT_BOOL, VARIANT, LONG, BSTR, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"DialogOpen");
}
STDMETHODIMP EditorObject::DialogSave(VARIANT_BOOL, VARIANT, LONG, BSTR, BSTR, BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"DialogSave");
}
// A VARIANT_BOOL has no null, so VARIANT_FALSE is the cleared value here.
STDMETHODIMP EditorObject::IsPrinterExist(VARIANT_BOOL* result) {
    if (result) *result = VARIANT_FALSE;
    return NotAvailable(L"IsPrinterExist");
}

}  // namespace pelmora
