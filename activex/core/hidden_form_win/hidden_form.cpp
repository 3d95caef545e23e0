#include "activex/core/hidden_form_win/hidden_form.h"

#include <memory>

#include "activex/core/general_win/com_errors.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr UINT_PTR kCaptureTimerId = 1;
constexpr UINT kCaptureTimerInterval = 100;
const wchar_t kWindowClass[] = L"PelmoraHiddenForm";

}  // namespace

HiddenForm::HiddenForm() {
    // A class left registered by an earlier load of this library, pointing at code that is gone,
    // is registered anew.
    ThrowLastErrorIf(!Windows::Register(kWindowClass), L"RegisterClassEx(hidden form)");
    window_.reset(ThrowLastErrorIfNull(
        Windows::Create(0, kWindowClass, L"Form1", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, this),
        L"CreateWindowEx(hidden form)"));
}

HiddenForm::~HiddenForm() {
    if (!window_) return;
    captureTimer_.Stop();
    // No message that the window still gets may reach this object any more.
    Windows::Detach(window_.get());
    window_.reset();
    // Classes of a library stay registered after it is unloaded; fails while other forms live.
    UnregisterWindowClass(kWindowClass);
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

LRESULT HiddenForm::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kCaptureTimerId) {
        // The capture timer's handlers are the converters' code: a failure there is recorded in
        // the shared error text (the window's boundary), it never unwinds into the message loop.
        OnCaptureTimer();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelmora
