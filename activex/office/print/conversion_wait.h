#pragma once
// Waiting for the print-output converter: it writes "begin" into the printer's progress value
// when it starts a job and "end" when the job's files are written. The wait reads the value
// every poll interval and gives up when "begin" has not come within the begin limit or "end"
// not within the end limit, both counted on a monotonic clock from the start of the wait.
#include <chrono>
#include <functional>
#include <string>

namespace pelmora {

// The clock and the pause between polls, so that the limits can be tested without waiting.
class WaitClock {
public:
    virtual ~WaitClock() = default;
    virtual std::chrono::steady_clock::time_point Now() = 0;
    // Pauses; on the page's thread the pause keeps processing window messages.
    virtual void Sleep(std::chrono::milliseconds duration) = 0;
};

struct ConversionLimits {
    std::chrono::seconds begin{120};
    std::chrono::seconds end{600};
    std::chrono::milliseconds poll{2000};
};

enum class ConversionEnd {
    Ended,       // "end" was read
    NotBegun,    // no "begin" within the begin limit
    NotEnded,    // no "end" within the end limit
    PrinterGone  // the printer was deleted before "end"
};

// `readFlag` answers the progress value ("" when it cannot be read, which continues the wait).
// The first read comes one poll interval after the call; "end" read at a poll wins over both
// limits of that poll. `printerPresent`, when given, is asked at each poll that did not read
// "end": a printer deleted meanwhile will never finish the job, so the wait ends then.
ConversionEnd WaitForConversionEnd(const std::function<std::wstring()>& readFlag, WaitClock& clock,
                                   const ConversionLimits& limits = ConversionLimits(),
                                   const std::function<bool()>& printerPresent = nullptr);

}  // namespace pelmora
