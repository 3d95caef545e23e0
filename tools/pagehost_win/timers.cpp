#include "tools/pagehost_win/timers.h"

#include <cmath>

#include "common/win/com_owners.h"
#include "common/win/error_boundary.h"
#include "common/win/module.h"
#include "tools/pagehost_win/console.h"
#include "tools/pagehost_win/error_text.h"

namespace pelmora::pagehost {
namespace {

const wchar_t kWindowClass[] = L"PelmoraPageHostTimers";

}  // namespace

bool TimerQueue::EnsureWindow() {
    if (window_) return true;
    WNDCLASSEXW window_class = {};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = &TimerQueue::WindowProc;
    window_class.hInstance = ThisModule();
    window_class.lpszClassName = kWindowClass;
    if (!RegisterClassExW(&window_class) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return false;
    window_.reset(CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), nullptr));
    if (!window_) return false;
    // The user data of a window of this program's own class: setting it cannot fail, and the value
    // it answers is the previous one (none).
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

int TimerQueue::Start(IDispatch* callback, double milliseconds) {
    if (!callback || !EnsureWindow()) return 0;
    const double clamped = std::isnan(milliseconds) ? 0.0 : std::fmin(std::fmax(milliseconds, 0.0), 2147483647.0);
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
    if (id <= 0) return;
    pending_.erase(static_cast<UINT_PTR>(id));
}

void TimerQueue::CancelAll() { pending_.clear(); }

void TimerQueue::Fire(UINT_PTR id) {
    const auto found = pending_.find(id);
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

LRESULT CALLBACK TimerQueue::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_TIMER) {
        auto* queue = reinterpret_cast<TimerQueue*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (!queue) return 0;
        // No exception may unwind into the message loop: a timer that cannot report its callback's
        // failure (no memory for the text) ends the run as a script error.
        if (CatchFailure([&] { queue->Fire(static_cast<UINT_PTR>(wparam)); }))
            queue->state_.RequestStop(kScriptErrorExitCode);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace pelmora::pagehost
