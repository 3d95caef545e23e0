/*
 * Polls a progress value until the job ends, its printer disappears or a time limit passes.
 */
#include "activex/office/print/conversion_wait.h"

namespace pelmora {

ConversionEnd WaitForConversionEnd(const std::function<std::wstring()>& readFlag, WaitClock& clock,
                                   const ConversionLimits& limits, const std::function<bool()>& printerPresent) {
    const auto start = clock.Now();
    bool begun = false;
    for (;;) {
        clock.Sleep(limits.poll);
        const std::wstring flag = readFlag();
        if (flag == L"end") return ConversionEnd::Ended;
        if (printerPresent && !printerPresent()) return ConversionEnd::PrinterGone;
        // Once seen, "begin" stays seen whatever the value says later.
        if (flag == L"begin") begun = true;
        const auto elapsed = clock.Now() - start;
        // Limits are checked only at polls and must be exceeded: with the defaults and exact
        // pauses, 120 s still waits and 122 s gives NotBegun.
        if (!begun && elapsed > limits.begin) return ConversionEnd::NotBegun;
        if (elapsed > limits.end) return ConversionEnd::NotEnded;
    }
}

}  // namespace pelmora
