/*
 * Creates the JScript engine through COM, gives it a site and the host functions, and runs one
 * script text to its end on the calling thread. The functions, the site and this code share the
 * caller's RunState, where the first stop request fixes the exit code. COM must already be
 * initialized on the thread, and the state must outlive the run.
 */
#include "tools/pagehost_win/script_runner.h"

#include <windows.h>
#include <activscp.h>
#include <wrl/client.h>

#include "common/win/com_owners.h"
#include "tools/pagehost_win/console.h"
#include "tools/pagehost_win/error_text.h"
#include "tools/pagehost_win/host_functions.h"
#include "tools/pagehost_win/script_site.h"

using Microsoft::WRL::ComPtr;

namespace pelmora::pagehost {
namespace {

// {F414C260-6AC0-11CF-B6D1-00AA00BBBB58}
const CLSID kClsidJScript = {0xf414c260, 0x6ac0, 0x11cf, {0xb6, 0xd1, 0x00, 0xaa, 0x00, 0xbb, 0xbb, 0x58}};
// The cross compiler's uuid library lacks this one.
const IID kIidActiveScriptParse64 = {0xc7ef7658, 0xe1ee, 0x480e, {0x97, 0xea, 0xd5, 0x2c, 0xb4, 0xd7, 0x6d, 0x17}};

// Leaves the run state untouched: a failed set-up is told by the returned code alone.
int EngineFailure(const wchar_t* step, HRESULT hr) {
    PrintErrorLine(std::wstring(L"pagehost: ") + step + L": " + DescribeError(static_cast<DWORD>(hr)));
    return kEngineFailureExitCode;
}

}  // namespace

int RunScript(const std::wstring& code, RunState& state) {
    ComPtr<IActiveScript> engine;
    HRESULT hr = CoCreateInstance(kClsidJScript, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&engine));
    if (FAILED(hr)) return EngineFailure(L"cannot create the JScript engine", hr);
    ComPtr<IActiveScriptParse64> parser;
    hr = engine->QueryInterface(kIidActiveScriptParse64, reinterpret_cast<void**>(parser.GetAddressOf()));
    if (FAILED(hr)) return EngineFailure(L"the engine cannot parse script text", hr);

    const ComPtr<HostFunctions> host_functions = MakeComObject<HostFunctions>(state);
    const ComPtr<ScriptSite> site = MakeComObject<ScriptSite>(state, host_functions);

    // The site comes before the named item because the engine asks its GetItemInfo for the object
    // behind that name.
    if (FAILED(hr = engine->SetScriptSite(site.Get()))) return EngineFailure(L"SetScriptSite", hr);
    if (FAILED(hr = parser->InitNew())) return EngineFailure(L"InitNew", hr);
    if (FAILED(hr = engine->AddNamedItem(kHostItemName, SCRIPTITEM_ISVISIBLE | SCRIPTITEM_GLOBALMEMBERS)))
        return EngineFailure(L"AddNamedItem", hr);
    // Started before parsing, so the text runs inside ParseScriptText and its
    // failure comes back here.
    if (FAILED(hr = engine->SetScriptState(SCRIPTSTATE_STARTED))) return EngineFailure(L"SetScriptState", hr);

    UniqueExcepInfo exception;
    hr = parser->ParseScriptText(code.c_str(), nullptr, nullptr, nullptr, 0, 0, SCRIPTTEXT_ISVISIBLE, nullptr,
                                 exception.get());
    // A quit also surfaces as a failed parse, and an error the site reported has already set
    // stopping; without this check either would be printed here as well.
    if (FAILED(hr) && !state.stopping) {
        // The engine failed without telling the site: still a script failure.
        const HRESULT code = FAILED(exception.Code()) ? exception.Code() : hr;
        std::wstring description = exception.Description();
        if (description.empty()) description = DescribeError(static_cast<DWORD>(code));
        PrintErrorLine(L"script error: " + state.script_path + L": " + description);
        state.RequestStop(kScriptErrorExitCode);
    }
    // Timers still pending when the text ends are dropped unfired; the run does not wait for them.
    host_functions->CancelTimers();
    engine->Close();  // the run is over either way: a close that fails has nothing left to undo
    // The flag decides, not hr: a stop requested in a timer callback counts even when
    // ParseScriptText succeeds.
    return state.stopping ? state.exit_code : 0;
}

}  // namespace pelmora::pagehost
