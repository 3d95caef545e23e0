#include "activex/core/general_win/thread_state.h"

#include <windows.h>

#include <memory>

#include "common/win/win_error.h"

namespace pelmora {
namespace {

DWORD g_slot = TLS_OUT_OF_INDEXES;

void DestroyCurrent() {
    if (g_slot == TLS_OUT_OF_INDEXES) return;
    delete static_cast<ThreadState*>(TlsGetValue(g_slot));
    TlsSetValue(g_slot, nullptr);  // cannot fail for our own allocated slot
}

}  // namespace

bool ThreadStateAttachProcess() {
    g_slot = TlsAlloc();
    return g_slot != TLS_OUT_OF_INDEXES;
}

void ThreadStateDetachThread() { DestroyCurrent(); }

void ThreadStateDetachProcess() {
    DestroyCurrent();
    if (g_slot != TLS_OUT_OF_INDEXES) TlsFree(g_slot);  // the process is going: nothing to do on failure
    g_slot = TLS_OUT_OF_INDEXES;
}

ThreadState& CurrentThreadState() {
    if (g_slot == TLS_OUT_OF_INDEXES) {
        // Linked into a program rather than loaded as the library: one slot for the process.
        ThrowLastErrorIf(!ThreadStateAttachProcess(), L"TlsAlloc");
    }
    auto* state = static_cast<ThreadState*>(TlsGetValue(g_slot));
    if (!state) {
        auto made = std::make_unique<ThreadState>();
        ThrowLastErrorIf(!TlsSetValue(g_slot, made.get()), L"TlsSetValue");
        state = made.release();  // the slot owns it until the thread or process detaches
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
