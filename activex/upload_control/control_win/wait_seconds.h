#pragma once
// The upload control's wait that keeps its page responsive: window messages are handled while it
// waits.

namespace pelmora {

// Handles the thread's window messages, again and again, until `seconds` (fractions allowed) have
// passed since the call; a value of 0 or less (or not a number) returns at once, handling nothing.
// The time is the system's tick count since start-up, which only grows: a wait across midnight,
// when the time of day starts again from 0, ends when it should and not a day later or at once.
void WaitSeconds(double seconds);

}  // namespace pelmora
