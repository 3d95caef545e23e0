#include "activex/office/word_win/hidden_form.h"

#include <memory>

#include "activex/core/general_win/com_errors.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr UINT_PTR kCaptureTimerId = 1;
constexpr UINT kCaptureTimerInterval = 100;
const wchar_t kWindowClass[] = L"PelmoraHiddenForm";

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

}  // namespace

HiddenForm::HiddenForm() {
    HINSTANCE module = ThisModule();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // A class left registered by an earlier load of this library points at code that is gone.
    if (GetClassInfoExW(module, kWindowClass, &windowClass) && windowClass.lpfnWndProc != &HiddenForm::WindowProcedure) {
        UnregisterClassW(kWindowClass, module);
    }
    if (!GetClassInfoExW(module, kWindowClass, &windowClass)) {
        windowClass = WNDCLASSEXW{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = &HiddenForm::WindowProcedure;
        windowClass.hInstance = module;
        windowClass.lpszClassName = kWindowClass;
        if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            ThrowLastError("RegisterClassEx(hidden form)");
        }
    }
    window_ = CreateWindowExW(0, kWindowClass, L"Form1", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr, module, this);
    if (!window_) ThrowLastError("CreateWindowEx(hidden form)");
}

HiddenForm::~HiddenForm() {
    if (window_) {
        if (timerOn_) KillTimer(window_, kCaptureTimerId);
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        // Classes of a library stay registered after it is unloaded; fails while other forms live.
        UnregisterClassW(kWindowClass, ThisModule());
    }
}

HiddenForm& HiddenForm::Default() {
    thread_local std::unique_ptr<HiddenForm> instance;
    if (!instance) instance = std::make_unique<HiddenForm>();
    return *instance;
}

void HiddenForm::EnableCaptureTimer(bool on) {
    if (on == timerOn_) return;
    if (on) {
        if (!SetTimer(window_, kCaptureTimerId, kCaptureTimerInterval, nullptr)) ThrowLastError("SetTimer");
    } else {
        KillTimer(window_, kCaptureTimerId);
    }
    timerOn_ = on;
}

void HiddenForm::OnCaptureTimer() {
    if (!timerOn_) return;  // a tick that was queued before the timer went off
    const std::wstring status = status_ ? status_() : std::wstring();
    if (status.empty()) return;
    EnableCaptureTimer(false);
    if (onCaptureReturn_) onCaptureReturn_();
}

LRESULT CALLBACK HiddenForm::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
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
