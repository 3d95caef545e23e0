#include "activex/controls/subclass_engine_win/subclass_engine.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "activex/core/general_win/com_errors.h"
#include "common/win/module.h"
#include "common/win/owners.h"

namespace pelmora {

// One subclassed window. It owns itself: the engine forgets it at UnSubclass, and it goes when it
// has passed the window's next message on with no other call through it in progress.
struct SubclassEngine::Stub {
    ModuleLock lock;  // the window calls this module's code while the stub is in place
    HWND window = nullptr;
    SubclassEngine* engine = nullptr;  // the engine holding the window; null once released from it
    void* owner = nullptr;
    SubclassCallback callback = nullptr;
    LONG_PTR userParam = 0;
    MessageTable before;
    MessageTable after;
    int depth = 0;                // calls through the stub in progress, re-entered ones included
    std::optional<UINT> passOn;   // CallPrevProc's message: passed straight on when it comes through
    bool releasePending = false;  // goes once the outermost call has passed its message on
    bool windowGone = false;      // WM_NCDESTROY went through: goes when the outermost call ends
    WindowSubclass hook;          // the system's subclass, removed when the stub goes
};

SubclassEngine::SubclassEngine(std::wstring ownerName, void* self, SubclassLogWriter log)
    : ownerName_(std::move(ownerName)), self_(self), log_(std::move(log)) {}

SubclassEngine::~SubclassEngine() { UnSubclassAll(); }

void SubclassEngine::Log(std::wstring_view routine, std::wstring_view message) const {
    if (log_) log_(SubclassLogEntry(ownerName_, routine, message));
}

bool SubclassEngine::Subclass(HWND window, LONG_PTR userParam, SubclassCallback callback, void* owner) {
    if (const std::optional<SubclassRefusal> refusal = ForeignWindowRefusal(window)) {
        if (log_) log_(SubclassRefusalEntry(ownerName_, *refusal, 0));
        return false;
    }
    if (!callback) {
        Log(kSubclassRoutine, kCallbackNotFound);
        return false;
    }
    started_ = true;
    auto stub = std::make_unique<Stub>();
    // The stub's address is its subclass id: each stub is a subclass of its own, also beside one
    // that another engine (or this one, until its release) keeps on the same window.
    const auto id = reinterpret_cast<UINT_PTR>(stub.get());
    if (!SubclassOwnWindow(window, &SubclassEngine::StubProc, id, IsSubclassed(window), ownerName_, log_)) return false;
    stub->hook.Adopt(window, &SubclassEngine::StubProc, id);
    stub->window = window;
    stub->engine = this;
    stub->owner = owner ? owner : self_;
    stub->callback = callback;
    stub->userParam = userParam;
    stubs_.push_back(stub.release());
    return true;
}

// Takes the stub out of its engine's hands: no callback from now on, and it goes when no call
// through it is in progress after it has passed a message on.
void SubclassEngine::Detach(Stub& stub) {
    stub.releasePending = true;
    stub.before.Remove(kAllMessages);
    stub.after.Remove(kAllMessages);
    if (SubclassEngine* engine = std::exchange(stub.engine, nullptr)) {
        auto& stubs = engine->stubs_;
        stubs.erase(std::remove(stubs.begin(), stubs.end(), &stub), stubs.end());
    }
}

void SubclassEngine::UnSubclass(HWND window) {
    if (!started_) {
        Log(kUnSubclassRoutine, kWindowNotSubclassed);
        return;
    }
    if (Stub* stub = Map(window)) Detach(*stub);
}

void SubclassEngine::UnSubclassAll() {
    while (!stubs_.empty()) Detach(*stubs_.back());
    started_ = false;
}

SubclassEngine::Stub* SubclassEngine::Map(HWND window) {
    if (!started_) {
        Log(kMapWindowRoutine, kSubclassingNotStarted);
        return nullptr;
    }
    for (Stub* stub : stubs_)
        if (stub->window == window) return stub;
    Log(kMapWindowRoutine, kWindowNotSubclassed);
    return nullptr;
}

bool SubclassEngine::IsSubclassed(HWND window) const {
    return std::any_of(stubs_.begin(), stubs_.end(), [&](const Stub* stub) { return stub->window == window; });
}

void SubclassEngine::WatchMsg(HWND window, uint32_t message, int phases) {
    Stub* stub = Map(window);
    if (!stub) return;
    if ((phases & kBeforePhase) && !stub->before.Add(message)) Log(kAddMsgRoutine, kMessageTableOverflow);
    if ((phases & kAfterPhase) && !stub->after.Add(message)) Log(kAddMsgRoutine, kMessageTableOverflow);
}

void SubclassEngine::UnwatchMsg(HWND window, uint32_t message, int phases) {
    Stub* stub = Map(window);
    if (!stub) return;
    if ((phases & kBeforePhase) && !stub->before.Remove(message)) Log(kDelMsgRoutine, MessageNotFoundText(message));
    if ((phases & kAfterPhase) && !stub->after.Remove(message)) Log(kDelMsgRoutine, MessageNotFoundText(message));
}

LRESULT SubclassEngine::CallPrevProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Stub* stub = Map(window);
    if (!stub) return 0;
    // DefSubclassProc cannot serve here: outside a message it skips every subclass and calls the
    // window's own procedure, and inside one it moves the message's own walk down the chain, so
    // the stub's passing on of that message would then skip what lies below it. A walk of its own
    // from the window's procedure keeps both right; the stub lets this message straight through.
    const auto procedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    if (!procedure) return 0;  // a window held is subclassed, so it has one: nothing to ask otherwise
    ++stub->depth;             // the window may go during the call: the stub stays until it has returned
    const std::optional<UINT> outer = std::exchange(stub->passOn, message);
    const LRESULT result = CallWindowProcW(procedure, window, message, wparam, lparam);
    stub->passOn = outer;
    if (--stub->depth == 0 && stub->windowGone) delete stub;
    return result;
}

LONG_PTR SubclassEngine::UserParam(HWND window) {
    const Stub* stub = Map(window);
    return stub ? stub->userParam : 0;
}

void SubclassEngine::SetUserParam(HWND window, LONG_PTR value) {
    if (Stub* stub = Map(window)) stub->userParam = value;
}

void SubclassEngine::Call(Stub& stub, bool before, bool& handled, LRESULT& result, UINT message, WPARAM wparam,
                          LPARAM lparam) {
    GuardedCallback(0, [&] {
        stub.callback(stub.owner, before, handled, result, stub.window, message, wparam, lparam, stub.userParam);
        return 0;
    });
}

LRESULT CALLBACK SubclassEngine::StubProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id,
                                          DWORD_PTR) {
    Stub& stub = *reinterpret_cast<Stub*>(id);
    // Counted from the start: a message that the callback sends to the window enters the stub
    // again, and that inner call must not release the stub under the outer one.
    ++stub.depth;
    LRESULT result = 0;
    bool handled = false;
    // The end of a call: the outermost one takes the stub of a window that went meanwhile (the
    // callback or the window's procedure may destroy it) with it.
    const auto leave = [&stub, &result] {
        if (--stub.depth == 0 && stub.windowGone) delete &stub;
        return result;
    };
    if (stub.passOn == message) {
        // CallPrevProc's call: only what lies below the stub answers it.
        stub.passOn.reset();
        result = DefSubclassProc(window, message, wparam, lparam);
        return leave();
    }
    if (stub.before.Selects(message)) {
        Call(stub, true, handled, result, message, wparam, lparam);
        if (handled) return leave();
    }
    result = DefSubclassProc(window, message, wparam, lparam);
    if (stub.depth == 1 && stub.releasePending) {
        delete &stub;  // removes the system's subclass; no more of the stub is touched
        return result;
    }
    if (stub.after.Selects(message)) Call(stub, false, handled, result, message, wparam, lparam);
    if (message == WM_NCDESTROY) {
        Detach(stub);  // nothing calls through the stub once the window has gone
        stub.windowGone = true;
    }
    return leave();
}

}  // namespace pelmora
