#pragma once
// The hidden form of the converters: a window that is never shown, its picture box (the scratch
// area where a clipboard picture is drawn before it is saved) and its 100 ms capture timer,
// which raises CaptureReturn once when the screen capture has left a status.
#include <windows.h>

#include <functional>
#include <string>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/hidden_form_win/picture_box.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"

namespace pelmora {

class HiddenForm {
public:
    HiddenForm();
    ~HiddenForm();
    HiddenForm(const HiddenForm&) = delete;
    HiddenForm& operator=(const HiddenForm&) = delete;

    // The thread's shared instance, made on first use and kept while the thread lives; the
    // converters use it, and its timer is never switched on.
    static HiddenForm& Default();

    HWND window() const { return window_.get(); }
    PictureBox& picture() { return picture_; }  // Picture1

    // CaptureTimer. While on, each tick asks `status`; a non-empty answer switches the timer off
    // first and then raises CaptureReturn, so one status gives exactly one event.
    void SetCaptureStatusSource(std::function<std::wstring()> status) { status_ = std::move(status); }
    void SetCaptureReturnHandler(std::function<void()> handler) { onCaptureReturn_ = std::move(handler); }
    void EnableCaptureTimer(bool on);
    bool captureTimerEnabled() const { return captureTimer_.running(); }

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    using Windows = WindowClass<HiddenForm, &HiddenForm::HandleMessage, GuardedCallbackBoundary>;
    void OnCaptureTimer();

    ModuleLock lock_;  // the window and its timer run the library's code: released after them
    UniqueWindow window_;
    PictureBox picture_;
    WindowTimer captureTimer_;
    std::function<std::wstring()> status_;
    std::function<void()> onCaptureReturn_;
};

}  // namespace pelmora
