#include "activex/upload_control/control_win/wait_seconds.h"

#include <windows.h>

#include "activex/core/general_win/message_pump.h"

namespace pelmora {

void WaitSeconds(double seconds) {
    const double milliseconds = seconds * 1000.0;
    const ULONGLONG start = GetTickCount64();
    // A comparison with NaN is false: such a wait ends at once, as one of 0 does.
    while (static_cast<double>(GetTickCount64() - start) < milliseconds) {
        ProcessPendingMessages();
        Sleep(1);  // the queue is looked at again in a moment; the processor is not held meanwhile
    }
}

}  // namespace pelmora
