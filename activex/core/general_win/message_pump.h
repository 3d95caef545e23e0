#pragma once
// Keeping the page's thread responsive while the library waits.

namespace pelmora {

// Dispatches every window message already queued for this thread.
void ProcessPendingMessages();

// Sleeps 1 ms and processes messages, repeatedly, until `milliseconds` have passed
// (tick differences are taken modulo 2^32, so a counter wrap neither shortens nor prolongs it).
void WaitMilliseconds(int milliseconds);

}  // namespace pelmora
