#include "tools/pagehost_win/message_pump.h"

#include <windows.h>

#include <cmath>

namespace pelmora::pagehost {

PumpEnd PumpMessagesFor(double milliseconds, const std::function<bool()>& stop, int& quit_code) {
    // Negative, NaN and absurd waits are clamped rather than overflowing the deadline.
    const double clamped = std::isnan(milliseconds) ? 0.0 : std::fmin(std::fmax(milliseconds, 0.0), 1e12);
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(clamped);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit_code = static_cast<int>(message.wParam);
                return PumpEnd::kQuitPosted;
            }
            TranslateMessage(&message);  // answers only whether a character message was made
            DispatchMessageW(&message);  // the window procedure's answer means nothing to the loop
            if (stop()) return PumpEnd::kStopped;
            // A window that keeps re-posting must not hold the script past its wait.
            if (GetTickCount64() >= deadline) return PumpEnd::kTimeUp;
        }
        if (stop()) return PumpEnd::kStopped;
        const ULONGLONG now = GetTickCount64();
        if (now >= deadline) return PumpEnd::kTimeUp;
        const ULONGLONG left = deadline - now;
        const DWORD timeout = left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(left);
        // Whatever ended the wait (a message, the time, a failure), the loop looks again.
        MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

}  // namespace pelmora::pagehost
