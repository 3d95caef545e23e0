#include "activex/capture/capture_win/screen_capture.h"

#include "activex/capture/capture_win/capture_prompt_window.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/office/word_win/hidden_form.h"

namespace pelmora {

ScreenCapture::ScreenCapture(Report report) : report_(std::move(report)) {}

ScreenCapture::~ScreenCapture() = default;

void ScreenCapture::Capture() {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    if (HWND running = FindCapturePrompt()) {
        // One capture at a time, in any process: the running one goes on and is brought forward.
        SetForegroundWindow(running);  // may be refused to a background process; the prompt is topmost anyway
        refused_ = true;
        report_(*this, L"cancel");
        return;
    }
    // The relay exists before the prompt shows, so a shown prompt always has someone to report to.
    relay_ = std::make_unique<HiddenForm>();
    relay_->SetCaptureStatusSource([] { return CurrentThreadState().captureStatus; });
    relay_->SetCaptureReturnHandler([this] {
        // The handler may release this object: it runs from copies, and nothing of the object is
        // touched after it.
        const Report report = report_;
        const std::wstring status = CurrentThreadState().captureStatus;
        report(*this, status);
    });
    ShowCapturePrompt(thread.language);
    thread.captureStatus.clear();
    relay_->EnableCaptureTimer(true);
}

}  // namespace pelmora
