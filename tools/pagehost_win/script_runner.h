// Runs one script text in the JScript engine with the host functions as globals.
#pragma once

#include <string>

#include "tools/pagehost_win/run_state.h"

namespace pelmora::pagehost {

// Exit code of the run: the script's quit code, 0 when it ends by itself,
// kScriptErrorExitCode after a script error, kEngineFailureExitCode when
// the engine cannot be started.
constexpr int kEngineFailureExitCode = 4;
int RunScript(const std::wstring& code, RunState& state);

}  // namespace pelmora::pagehost
