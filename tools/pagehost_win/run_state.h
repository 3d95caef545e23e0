// What the host functions and the script site share about one run.
#pragma once

#include <string>
#include <vector>

namespace pelmora::pagehost {

constexpr int kScriptErrorExitCode = 3;

struct RunState {
    std::wstring script_path;
    std::vector<std::wstring> args;
    bool stopping = false;
    int exit_code = 0;

    // The first reason to stop wins: a quit's code is not overwritten by the
    // unwinding it causes.
    void RequestStop(int code) {
        if (stopping) return;
        stopping = true;
        exit_code = code;
    }
};

}  // namespace pelmora::pagehost
