#include "activex/core/hidden_form_win/hidden_form.h"

#include <memory>

#include "activex/core/general_win/com_errors.h"
#include "common/win/module.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr UINT_PTR kCaptureTimerId = 1;
constexpr UINT kCaptureTimerInterval = 100;
const wchar_t kWindowClass[] = L"PelmoraHiddenForm";

}  // namespace

HiddenForm::HiddenForm() {
    HINSTANCE module = ThisModule();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // A class left registered by an earlier load of this library points at code that is gone.
    if (GetClassInfoExW(module, kWindowClass, &windowClass) &&
        windowClass.lpfnWndProc != &HiddenForm::WindowProcedure) {
        // Fails only while a window of the old class lives, and none outlives the code it ran.
        UnregisterClassW(kWindowClass, module);
    }
    if (!GetClassInfoExW(module, kWindowClass, &windowClass)) {
        windowClass = WNDCLASSEXW{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &HiddenForm::WindowProcedure;
        windowClass.hInstance = module;
        windowClass.lpszClassName = kWindowClass;
        const bool registered = RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
        ThrowLastErrorIf(!registered, L"RegisterClassEx(hidden form)");
    }
    window_.reset(ThrowLastErrorIfNull(
        CreateWindowExW(0, kWindowClass, L"Form1", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, module, this),
        L"CreateWindowEx(hidden form)"));
}

HiddenForm::~HiddenForm() {
    if (!window_) return;
    captureTimer_.Stop();
    // No message that the window still gets may reach this object any more. The previous value
    // is the object itself, so the answer tells nothing.
    SetWindowLongPtrW(window_.get(), GWLP_USERDATA, 0);
    window_.reset();
    // Classes of a library stay registered after it is unloaded; fails while other forms live.
    UnregisterClassW(kWindowClass, ThisModule());
}

HiddenForm& HiddenForm::Default() {
    thread_local std::unique_ptr<HiddenForm> instance;
    if (!instance) instance = std::make_unique<HiddenForm>();
    return *instance;
}

void HiddenForm::EnableCaptureTimer(bool on) {
    if (on == captureTimer_.running()) return;
    if (on) {
        ThrowLastErrorIf(!captureTimer_.Start(window_.get(), kCaptureTimerId, kCaptureTimerInterval), L"SetTimer");
    } else {
        captureTimer_.Stop();
    }
}

void HiddenForm::OnCaptureTimer() {
    if (!captureTimer_.running()) return;  // a tick that was queued before the timer went off
    const std::wstring status = status_ ? status_() : std::wstring();
    if (status.empty()) return;
    EnableCaptureTimer(false);
    // The handler may end this form (its owner released in its own report): it runs from a copy,
    // and nothing of the form is touched after it.
    const std::function<void()> handler = onCaptureReturn_;
    if (handler) handler();
}

LRESULT CALLBACK HiddenForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        // The previous value is 0 for a new window: its answer tells nothing.
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    } else if (message == WM_TIMER && wParam == kCaptureTimerId) {
        // The capture timer's handlers are the converters' code: a failure there is recorded in
        // the shared error text, it never unwinds into the message loop.
        return GuardedCallback<LRESULT>(0, [&] {
            if (auto* form = reinterpret_cast<HiddenForm*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
                form->OnCaptureTimer();
            }
            return LRESULT{0};
        });
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelmora
