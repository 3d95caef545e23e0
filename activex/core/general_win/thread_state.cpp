#include "activex/core/general_win/thread_state.h"

#include <windows.h>

#include <new>

namespace pelmora {
namespace {

DWORD g_slot = TLS_OUT_OF_INDEXES;

void DestroyCurrent() {
    if (g_slot == TLS_OUT_OF_INDEXES) return;
    delete static_cast<ThreadState*>(TlsGetValue(g_slot));
    TlsSetValue(g_slot, nullptr);
}

}  // namespace

bool ThreadStateAttachProcess() {
    g_slot = TlsAlloc();
    return g_slot != TLS_OUT_OF_INDEXES;
}

void ThreadStateDetachThread() { DestroyCurrent(); }

void ThreadStateDetachProcess() {
    DestroyCurrent();
    if (g_slot != TLS_OUT_OF_INDEXES) TlsFree(g_slot);
    g_slot = TLS_OUT_OF_INDEXES;
}

ThreadState& CurrentThreadState() {
    if (g_slot == TLS_OUT_OF_INDEXES) {
        // Linked into a program rather than loaded as the library: one slot for the process.
        ThreadStateAttachProcess();
    }
    auto* state = static_cast<ThreadState*>(TlsGetValue(g_slot));
    if (!state) {
        state = new ThreadState();
        TlsSetValue(g_slot, state);
    }
    return *state;
}

void EnsureLibraryStarted() {
    ThreadState& state = CurrentThreadState();
    if (state.started) return;
    state.started = true;
    state.safeForScripting = true;
    state.safeForInitialising = true;
}

}  // namespace pelmora
