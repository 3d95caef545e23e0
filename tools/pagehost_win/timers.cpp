/*
 * Runs one-shot timers on a message-only window that the first Start creates. Start files the
 * callback under a new id, WM_TIMER carries that id back to HandleMessage, and Fire takes the
 * entry out before calling the script function. A failing callback ends the run through the shared
 * RunState.
 */
#include "tools/pagehost_win/timers.h"

#include <cmath>

#include "common/win/com_owners.h"
#include "common/win/error_boundary.h"
#include "tools/pagehost_win/console.h"
#include "tools/pagehost_win/error_text.h"

namespace pelmora::pagehost {
namespace {

const wchar_t kWindowClass[] = L"PelmoraPageHostTimers";

}  // namespace

bool TimerQueue::EnsureWindow() {
    if (window_) return true;
    if (!Windows::Register(kWindowClass)) return false;
    window_.reset(Windows::CreateMessageWindow(kWindowClass));
    if (!window_) return false;
    Windows::Attach(window_.get(), this);
    return true;
}

int TimerQueue::Start(IDispatch* callback, double milliseconds) {
    if (!callback || !EnsureWindow()) return 0;
    // NaN and -5 become 0, and 3000000000 becomes 2147483647, so the cast to UINT below stays in
    // range.
    const double clamped = std::isnan(milliseconds) ? 0.0 : std::fmin(std::fmax(milliseconds, 0.0), 2147483647.0);
    // Ids count up from 1 and are not reused, so a stale id cannot cancel a newer timer. After
    // 2147483647 Start refuses rather than overflow the int.
    if (last_id_ == 0x7FFFFFFF) return 0;
    const UINT_PTR id = static_cast<UINT_PTR>(++last_id_);
    Pending& pending = pending_[id];
    if (!pending.timer.Start(window_.get(), id, static_cast<UINT>(clamped))) {
        pending_.erase(id);
        return 0;
    }
    pending.callback = callback;
    return static_cast<int>(id);
}

void TimerQueue::Cancel(int id) {
    // 0 is Start's failure answer, so clearing it does nothing, like clearing an id that has
    // already fired.
    if (id <= 0) return;
    pending_.erase(static_cast<UINT_PTR>(id));
}

void TimerQueue::CancelAll() { pending_.clear(); }

void TimerQueue::Fire(UINT_PTR id) {
    const auto found = pending_.find(id);
    // A WM_TIMER already in the queue can still arrive after its timer was cancelled.
    if (found == pending_.end()) return;
    // Taken out first, which stops the timer: it fires once, and the callback may set or clear
    // timers itself.
    Microsoft::WRL::ComPtr<IDispatch> callback = std::move(found->second.callback);
    pending_.erase(found);
    if (state_.stopping) return;

    DISPPARAMS no_arguments = {};
    UniqueVariant result;
    UniqueExcepInfo exception;
    const HRESULT hr = callback->Invoke(DISPID_VALUE, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &no_arguments,
                                        result.get(), exception.get(), nullptr);
    // The engine reports errors in callbacks to the site itself; this covers
    // a callee that only returns its failure.
    if (FAILED(hr) && !state_.stopping) {
        std::wstring description = exception.Description();
        if (description.empty()) description = DescribeError(static_cast<DWORD>(hr));
        PrintErrorLine(L"script error: " + state_.script_path + L": timer callback: " + description);
        state_.RequestStop(kScriptErrorExitCode);
    }
}

LRESULT TimerQueue::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        Fire(static_cast<UINT_PTR>(wparam));
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// Prints nothing, as making the text may be what failed; an exit code set earlier stays.
void TimerQueue::OnFailure(HWND) { state_.RequestStop(kScriptErrorExitCode); }

}  // namespace pelmora::pagehost
