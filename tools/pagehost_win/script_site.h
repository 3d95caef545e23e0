// The engine's view of the host: hands out the host functions as the global
// named item and reports script errors with their position.
#pragma once

#include <windows.h>
#include <activscp.h>
#include <wrl/client.h>

#include <string>

#include "tools/pagehost_win/run_state.h"

namespace pelmora::pagehost {

// Name of the item whose members become the script's global functions.
extern const wchar_t kHostItemName[];

class ScriptSite final : public IActiveScriptSite {
public:
    ScriptSite(RunState& state, Microsoft::WRL::ComPtr<IDispatch> host_functions)
        : state_(state), host_functions_(std::move(host_functions)) {}

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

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
    ~ScriptSite() = default;
    void ReportScriptError(IActiveScriptError* error);

    ULONG references_ = 1;
    RunState& state_;
    Microsoft::WRL::ComPtr<IDispatch> host_functions_;
    bool error_reported_ = false;
};

// "script error: <file>:<line>:<column>: <description>", line and column from 1.
std::wstring FormatScriptError(const std::wstring& file, ULONG line, LONG column, const std::wstring& description);

}  // namespace pelmora::pagehost
