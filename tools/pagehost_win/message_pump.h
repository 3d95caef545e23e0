// Keeps the thread's messages flowing for a while, the way a page's browser
// does between timer callbacks, so asynchronous objects can call back.
#pragma once

#include <functional>

namespace pelmora::pagehost {

enum class PumpEnd { kTimeUp, kStopped, kQuitPosted };

// Pumps for `milliseconds` (pending messages are handled even for 0) or until
// `stop` answers true. kQuitPosted leaves the WM_QUIT code in `quit_code`.
PumpEnd PumpMessagesFor(double milliseconds, const std::function<bool()>& stop, int& quit_code);

}  // namespace pelmora::pagehost
