// setTimeout-style one-shot timers. They fire from WM_TIMER on a message-only
// window, so callbacks run only while the script pumps messages (wait()),
// as a page's timers run only while its browser's message loop turns.
#pragma once

#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <map>

#include "common/win/error_boundary.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"
#include "tools/pagehost_win/run_state.h"

namespace pelmora::pagehost {

class TimerQueue {
public:
    explicit TimerQueue(RunState& state) : state_(state) {}
    TimerQueue(const TimerQueue&) = delete;
    TimerQueue& operator=(const TimerQueue&) = delete;

    // Returns the timer's id, 0 when no timer could be set.
    int Start(IDispatch* callback, double milliseconds);
    void Cancel(int id);
    // Drops every pending callback; script functions must not outlive the engine.
    void CancelAll();

private:
    // A callback waiting for its timer; the timer stops when the entry goes.
    struct Pending {
        Microsoft::WRL::ComPtr<IDispatch> callback;
        WindowTimer timer;
    };

    LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    // No exception may unwind into the message loop: a timer that cannot report its callback's
    // failure (no memory for the text) ends the run as a script error.
    void OnFailure(HWND window);
    using Windows = WindowClass<TimerQueue, &TimerQueue::HandleMessage, CallbackBoundary<TellNobody>,
                                WindowObject::kLent, &TimerQueue::OnFailure>;
    bool EnsureWindow();
    void Fire(UINT_PTR id);

    RunState& state_;
    int last_id_ = 0;
    UniqueWindow window_;
    // After the window: the timers stop before it goes.
    std::map<UINT_PTR, Pending> pending_;
};

}  // namespace pelmora::pagehost
