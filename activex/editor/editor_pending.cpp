// Members whose features this build does not have yet: each answers a failed call naming itself.
#include "activex/core/general_win/com_errors.h"
#include "activex/editor/editor_object.h"

namespace pelmora {

HRESULT EditorObject::NotAvailable(const wchar_t* member) {
    return GuardedCall(IID__Pelmora5, [&] {
        return FailCall(E_NOTIMPL, std::wstring(member) + L" is not available in this build", IID__Pelmora5);
    });
}

STDMETHODIMP EditorObject::GetExcelWorkSheetName(BSTR, BSTR* result) {
    if (result) *result = nullptr;
    return NotAvailable(L"GetExcelWorkSheetName");
}
STDMETHODIMP EditorObject::ImportExcelSheet(BSTR, short, BSTR) { return NotAvailable(L"ImportExcelSheet"); }
STDMETHODIMP EditorObject::PasteExcel(BSTR) { return NotAvailable(L"PasteExcel"); }
STDMETHODIMP EditorObject::ImportPPT(BSTR, BSTR) { return NotAvailable(L"ImportPPT"); }

}  // namespace pelmora
