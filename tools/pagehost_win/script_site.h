// The engine's view of the host: hands out the host functions as the global
// named item and reports script errors with their position.
#pragma once

#include <windows.h>
#include <activscp.h>
#include <wrl/client.h>

#include <string>

#include "common/win/com_object.h"
#include "tools/pagehost_win/run_state.h"

namespace pelmora::pagehost {

// Name of the item whose members become the script's global functions.
extern const wchar_t kHostItemName[];

class ScriptSite final : public ComObject<IActiveScriptSite> {
public:
    ScriptSite(RunState& state, Microsoft::WRL::ComPtr<IDispatch> host_functions)
        : state_(state), host_functions_(std::move(host_functions)) {}

    // IActiveScriptSite
    HRESULT STDMETHODCALLTYPE GetLCID(LCID* locale) override;
    HRESULT STDMETHODCALLTYPE GetItemInfo(LPCOLESTR name, DWORD mask, IUnknown** item, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetDocVersionString(BSTR* version) override;
    HRESULT STDMETHODCALLTYPE OnScriptTerminate(const VARIANT* result, const EXCEPINFO* exception) override;
    HRESULT STDMETHODCALLTYPE OnStateChange(SCRIPTSTATE state) override;
    HRESULT STDMETHODCALLTYPE OnScriptError(IActiveScriptError* error) override;
    HRESULT STDMETHODCALLTYPE OnEnterScript() override;
    HRESULT STDMETHODCALLTYPE OnLeaveScript() override;

    bool ErrorReported() const { return error_reported_; }

private:
    ~ScriptSite() override = default;
    void* InterfaceOf(REFIID iid) noexcept override;
    void ReportScriptError(IActiveScriptError* error);

    RunState& state_;
    Microsoft::WRL::ComPtr<IDispatch> host_functions_;
    bool error_reported_ = false;
};

// "script error: <file>:<line>:<column>: <description>", line and column from 1.
std::wstring FormatScriptError(const std::wstring& file, ULONG line, LONG column, const std::wstring& description);

}  // namespace pelmora::pagehost
