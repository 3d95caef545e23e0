#include "activex/upload_control/blocks_win/window_run_clock.h"

#include <wrl/client.h>

#include "activex/core/general_win/com_errors.h"
#include "activex/upload_control/blocks/block_upload_engine.h"
#include "common/win/win_error.h"

namespace pelmora {
namespace {

constexpr UINT kRunStep = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;
constexpr wchar_t kWindowClass[] = L"PelmoraBlockUploadClock";

}  // namespace

WindowRunClock::WindowRunClock(IUnknown* owner) : owner_(owner) {
    // The class stays registered for the module's life; the second clock finds it there.
    ThrowLastErrorIf(!Windows::Register(kWindowClass), L"RegisterClassEx(block upload clock)");
    window_.reset(
        ThrowLastErrorIfNull(Windows::CreateMessageWindow(kWindowClass), L"CreateWindowEx(block upload clock)"));
    Windows::Attach(window_.get(), this);
}

WindowRunClock::~WindowRunClock() {
    timer_.Stop();
    Windows::Detach(window_.get());
    window_.reset();
}

void WindowRunClock::PostStep() {
    ThrowLastErrorIf(!PostMessageW(window_.get(), kRunStep, 0, 0), L"PostMessage(block upload step)");
}

void WindowRunClock::StartTimer() {
    ThrowLastErrorIf(!timer_.Start(window_.get(), kTickTimer, kTickMilliseconds), L"SetTimer(block upload)");
}

void WindowRunClock::StopTimer() { timer_.Stop(); }

LRESULT WindowRunClock::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (engine_ && (message == kRunStep || (message == WM_TIMER && wParam == kTickTimer))) {
        // The page may release the control while the engine runs (an event handler, the retry
        // box): keep it until we return. Its release may destroy this clock: nothing may touch
        // it afterwards.
        const Microsoft::WRL::ComPtr<IUnknown> owner(owner_);
        BlockUploadEngine* engine = engine_;
        if (message == kRunStep)
            engine->RunPostedStep();
        else
            engine->OnTimer();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace pelmora
