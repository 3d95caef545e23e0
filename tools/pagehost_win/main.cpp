// pagehost: runs a JScript file the way a page runs in its browser, for demos
// and script-level tests. Usage: pagehost script.js [args...]
#include <windows.h>

#include <string>

#include "common/win/com_owners.h"
#include "common/win/error_boundary.h"
#include "tools/pagehost_win/console.h"
#include "tools/pagehost_win/error_text.h"
#include "tools/pagehost_win/run_state.h"
#include "tools/pagehost_win/script_runner.h"
#include "tools/pagehost_win/text_file.h"

namespace pelmora::pagehost {
namespace {

constexpr int kUsageExitCode = 2;

int RunHost(int argc, wchar_t** argv) {
    if (argc < 2) {
        PrintErrorLine(L"usage: pagehost script.js [args...]");
        return kUsageExitCode;
    }
    RunState state;
    state.script_path = argv[1];
    state.args.assign(argv + 2, argv + argc);

    std::wstring code;
    const DWORD error = ReadTextFile(state.script_path, code);
    if (error != ERROR_SUCCESS) {
        PrintErrorLine(L"pagehost: cannot read '" + state.script_path + L"': " + DescribeError(error));
        return kUsageExitCode;
    }

    ComApartment apartment;
    if (FAILED(apartment.result())) {
        PrintErrorLine(L"pagehost: CoInitializeEx: " + DescribeError(static_cast<DWORD>(apartment.result())));
        return kEngineFailureExitCode;
    }
    return RunScript(code, state);
}

}  // namespace
}  // namespace pelmora::pagehost

int wmain(int argc, wchar_t** argv) {
    using namespace pelmora;
    int exit_code = pagehost::kEngineFailureExitCode;
    // Nothing the host could not finish (no memory for a text) leaves as an exception.
    if (const auto failure = CatchFailure([&] { exit_code = pagehost::RunHost(argc, argv); })) {
        pagehost::PrintErrorLine(L"pagehost: " + failure->description);
        return pagehost::kEngineFailureExitCode;
    }
    return exit_code;
}
