#pragma once
// The block-upload run's posted steps and 50 ms timer on Windows: a message-only window of the
// control's thread. Steps and ticks run from its messages, so none runs inside a request's
// callback; the owner (the control) is kept alive while one runs.
#include <windows.h>
#include <unknwn.h>

#include "activex/core/general_win/com_errors.h"
#include "activex/upload_control/blocks/block_upload_seams.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"

namespace pelmora {

class BlockUploadEngine;

class WindowRunClock final : public BlockRunClock {
public:
    static constexpr UINT kTickMilliseconds = 50;

    // Throws WinError when the window cannot be made.
    explicit WindowRunClock(IUnknown* owner);
    ~WindowRunClock() override;
    WindowRunClock(const WindowRunClock&) = delete;
    WindowRunClock& operator=(const WindowRunClock&) = delete;

    // Where steps and ticks go; null stops them.
    void SetEngine(BlockUploadEngine* engine) { engine_ = engine; }

    void PostStep() override;
    void StartTimer() override;
    void StopTimer() override;

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    using Windows = WindowClass<WindowRunClock, &WindowRunClock::HandleMessage, GuardedCallbackBoundary>;

    IUnknown* owner_;
    BlockUploadEngine* engine_ = nullptr;
    UniqueWindow window_;
    WindowTimer timer_;
};

}  // namespace pelmora
