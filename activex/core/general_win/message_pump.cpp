/*
 * Drains the calling thread's message queue, once or between short sleeps; handlers run inside
 * these calls.
 */
#include "activex/core/general_win/message_pump.h"

#include <windows.h>

namespace pelmora {

void ProcessPendingMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void WaitMilliseconds(int milliseconds) {
    const DWORD start = GetTickCount();
    // The body precedes the test, so zero or a negative time still sleeps and pumps once.
    do {
        Sleep(1);
        ProcessPendingMessages();
    } while (milliseconds > 0 && static_cast<DWORD>(GetTickCount() - start) < static_cast<DWORD>(milliseconds));
}

}  // namespace pelmora
