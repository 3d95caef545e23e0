#include "activex/capture/prompt_win/screen_capture.h"

#include <objbase.h>

#include "activex/capture/prompt_win/capture_prompt_window.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/hidden_form_win/hidden_form.h"
#include "common/win/win_error.h"

namespace pelmora {

ScreenCapture::ScreenCapture(Report report) : report_(std::move(report)) {}

ScreenCapture::~ScreenCapture() = default;

namespace {

// The prompt, the selector and the relay all live on the thread's message loop. A thread in a
// single-threaded apartment runs one by the rules of its apartment; any other thread may never
// pump, and its capture would wait for ever.
void RequireMessageLoop() {
    APTTYPE type{};
    APTTYPEQUALIFIER qualifier{};
    const HRESULT hr = CoGetApartmentType(&type, &qualifier);
    if (FAILED(hr) || (type != APTTYPE_STA && type != APTTYPE_MAINSTA))
        throw WinError(RPC_E_WRONG_THREAD, std::wstring(L"Capture needs a thread that runs a message loop "
                                                        L"(a single-threaded apartment)"));
}

}  // namespace

void ScreenCapture::Capture() {
    RequireMessageLoop();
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

void ScreenCapture::Cancel() {
    // Only a capture of this object that has not ended: the thread's prompt is then its own.
    if (relay_ && relay_->captureTimerEnabled() && CurrentThreadState().captureStatus.empty()) CancelCapturePrompt();
}

}  // namespace pelmora
