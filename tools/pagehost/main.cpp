// pagehost: runs a JScript file the way a page runs in its browser, for demos
// and script-level tests. Usage: pagehost script.js [args...]
#include <windows.h>

#include <string>

#include "tools/pagehost/console.h"
#include "tools/pagehost/run_state.h"
#include "tools/pagehost/script_runner.h"
#include "tools/pagehost/text_codec.h"
#include "tools/pagehost/text_file.h"
#include "tools/pagehost/win_resources.h"

namespace {

constexpr int kUsageExitCode = 2;

}  // namespace

int wmain(int argc, wchar_t** argv) {
  using namespace pagehost;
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
  if (FAILED(apartment.Result())) {
    PrintErrorLine(L"pagehost: CoInitializeEx: " + DescribeError(static_cast<DWORD>(apartment.Result())));
    return kEngineFailureExitCode;
  }
  return RunScript(code, state);
}
