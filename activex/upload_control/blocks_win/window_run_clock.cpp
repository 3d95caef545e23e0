#include "activex/upload_control/blocks_win/window_run_clock.h"

#include <wrl/client.h>

#include "activex/core/general_win/com_errors.h"
#include "activex/upload_control/blocks/block_upload_engine.h"
#include "common/win/module.h"
#include "common/win/win_error.h"

namespace pelmora {
namespace {

constexpr UINT kRunStep = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;
constexpr wchar_t kWindowClass[] = L"PelmoraBlockUploadClock";

}  // namespace

WindowRunClock::WindowRunClock(IUnknown* owner) : owner_(owner) {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &WindowProcedure;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = kWindowClass;
    // The class stays registered for the module's life; the second clock finds it there.
    ThrowLastErrorIf(!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS,
                     L"RegisterClassEx(block upload clock)");
    window_.reset(ThrowLastErrorIfNull(
        CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, ThisModule(), nullptr),
        L"CreateWindowEx(block upload clock)"));
    // Our own window, just made: setting its data cannot fail.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

WindowRunClock::~WindowRunClock() {
    timer_.Stop();
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);  // our own live window: cannot fail
    window_.reset();
}

void WindowRunClock::PostStep() {
    ThrowLastErrorIf(!PostMessageW(window_.get(), kRunStep, 0, 0), L"PostMessage(block upload step)");
}

void WindowRunClock::StartTimer() {
    ThrowLastErrorIf(!timer_.Start(window_.get(), kTickTimer, kTickMilliseconds), L"SetTimer(block upload)");
}

void WindowRunClock::StopTimer() { timer_.Stop(); }

LRESULT CALLBACK WindowRunClock::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return GuardedCallback<LRESULT>(0, [&] { return HandleMessage(window, message, wParam, lParam); });
}

LRESULT WindowRunClock::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<WindowRunClock*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self && self->engine_ && (message == kRunStep || (message == WM_TIMER && wParam == kTickTimer))) {
        // The page may release the control while the engine runs (an event handler, the retry
        // box): keep it until we return. Its release may destroy this clock: nothing may touch
        // it afterwards.
        const Microsoft::WRL::ComPtr<IUnknown> owner(self->owner_);
        BlockUploadEngine* engine = self->engine_;
        if (message == kRunStep)
            engine->RunPostedStep();
        else
            engine->OnTimer();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelmora
