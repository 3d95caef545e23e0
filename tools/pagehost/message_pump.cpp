#include "tools/pagehost/message_pump.h"

#include <windows.h>

#include <cmath>

namespace pagehost {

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
      TranslateMessage(&message);
      DispatchMessageW(&message);
      if (stop()) return PumpEnd::kStopped;
      // A window that keeps re-posting must not hold the script past its wait.
      if (GetTickCount64() >= deadline) return PumpEnd::kTimeUp;
    }
    if (stop()) return PumpEnd::kStopped;
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) return PumpEnd::kTimeUp;
    const ULONGLONG left = deadline - now;
    const DWORD timeout = left > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<DWORD>(left);
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  }
}

}  // namespace pagehost
