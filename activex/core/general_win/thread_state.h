#pragma once
// State the library keeps once per thread and shares between all its objects on that thread.
// It lives in a TLS slot that the library's entry point allocates and frees on detach, so a
// thread's state goes when the thread (or the process) does.
#include <string>

namespace pelmora {

struct ThreadState {
    std::wstring errorText;
    std::wstring workFolder;
    std::wstring language;
    std::wstring captureStatus;  // "" while a screen capture runs, then "ok" or "cancel"
    bool safeForScripting = false;
    bool safeForInitialising = false;
    bool started = false;  // the start routine ran on this thread
};

// Called from the library's entry point.
bool ThreadStateAttachProcess();
void ThreadStateDetachThread();
void ThreadStateDetachProcess();

// The calling thread's state, created with its start values on first use.
ThreadState& CurrentThreadState();

// The library's start routine: runs once per thread before the first object is made there.
void EnsureLibraryStarted();

}  // namespace pelmora
