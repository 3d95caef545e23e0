#include "tools/pagehost_win/script_site.h"

#include <cwchar>

#include "common/win/com_owners.h"
#include "common/win/error_boundary.h"
#include "tools/pagehost_win/console.h"
#include "tools/pagehost_win/error_text.h"

namespace pelmora::pagehost {

const wchar_t kHostItemName[] = L"pagehost";

std::wstring FormatScriptError(const std::wstring& file, ULONG line, LONG column, const std::wstring& description) {
    return L"script error: " + file + L":" + std::to_wstring(static_cast<unsigned long long>(line) + 1) + L":" +
           std::to_wstring(static_cast<long long>(column) + 1) + L": " + description;
}

void* ScriptSite::InterfaceOf(REFIID iid) noexcept {
    return IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IActiveScriptSite)
               ? static_cast<IActiveScriptSite*>(this)
               : nullptr;
}

HRESULT ScriptSite::GetLCID(LCID*) { return E_NOTIMPL; }

HRESULT ScriptSite::GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** info) {
    if ((mask & SCRIPTINFO_IUNKNOWN) && !item) return E_POINTER;
    if ((mask & SCRIPTINFO_ITYPEINFO) && !info) return E_POINTER;
    if (item) *item = nullptr;
    if (info) *info = nullptr;
    if (!name || std::wcscmp(name, kHostItemName) != 0) return TYPE_E_ELEMENTNOTFOUND;
    // The functions have no type library; the engine finds them by name.
    if (!(mask & SCRIPTINFO_IUNKNOWN)) return TYPE_E_ELEMENTNOTFOUND;
    return host_functions_.CopyTo(reinterpret_cast<IDispatch**>(item));
}

HRESULT ScriptSite::GetDocVersionString(BSTR* version) {
    if (version) *version = nullptr;
    return E_NOTIMPL;
}

HRESULT ScriptSite::OnScriptTerminate(const VARIANT*, const EXCEPINFO*) { return S_OK; }
HRESULT ScriptSite::OnStateChange(SCRIPTSTATE) { return S_OK; }
HRESULT ScriptSite::OnEnterScript() { return S_OK; }
HRESULT ScriptSite::OnLeaveScript() { return S_OK; }

HRESULT ScriptSite::OnScriptError(IActiveScriptError* error) {
    // The exception a quit throws to unwind the script is no error.
    if (state_.stopping || !error) return S_OK;
    // The engine calling in is C code: no exception may unwind into it. A report that cannot be
    // made (no memory for its text) still ends the run as a script error.
    if (CatchFailure([&] { ReportScriptError(error); })) {
        error_reported_ = true;
        state_.RequestStop(kScriptErrorExitCode);
    }
    return S_OK;
}

void ScriptSite::ReportScriptError(IActiveScriptError* error) {
    UniqueExcepInfo exception;
    // An engine that cannot describe the error leaves the information empty: the code's text stands in.
    if (FAILED(error->GetExceptionInfo(exception.get()))) exception.reset();
    DWORD context = 0;
    ULONG line = 0;
    LONG column = 0;
    if (FAILED(error->GetSourcePosition(&context, &line, &column))) {
        line = 0;
        column = 0;
    }
    std::wstring description = exception.Description();
    if (description.empty()) description = DescribeError(static_cast<DWORD>(exception.Code()));
    PrintErrorLine(FormatScriptError(state_.script_path, line, column, description));
    error_reported_ = true;
    state_.RequestStop(kScriptErrorExitCode);
}

}  // namespace pelmora::pagehost
