/*
 * Chooses the number of page workers from the requested text or else from the hardware, and
 * derives the window of pages in flight from it.
 */
#include "converter/core/page_workers.h"

#include <algorithm>

#include "converter/core/text_rules.h"

namespace pelmora::converter {

int PageWorkerCount(const std::wstring& requested, unsigned hardwareThreads) {
    // Tested separately because LeadingDecimal alone would read "4x" as 4.
    const bool digitsOnly = !requested.empty() && std::all_of(requested.begin(), requested.end(),
                                                              [](wchar_t c) { return c >= L'0' && c <= L'9'; });
    if (digitsOnly) {
        const std::optional<int32_t> value = LeadingDecimal(requested);
        if (!value) return kMaxPageWorkers;  // beyond 32 bits: as large as allowed
        // A 0 leaves this block for the hardware count below; 99 becomes 6.
        if (*value > 0) return std::min(*value, kMaxPageWorkers);
    }
    return static_cast<int>(std::clamp(hardwareThreads, 1u, static_cast<unsigned>(kMaxPageWorkers)));
}

int PagesInFlight(int workers) { return 2 * std::max(workers, 1); }

}  // namespace pelmora::converter
