/*
 * Computes a request's time limit from its body size and reads limit settings from text, with both
 * calculations cut off before 64-bit arithmetic can wrap.
 */
#include "activex/core/upload/upload_time_limit.h"

#include <algorithm>
#include <limits>

namespace pelmora {

uint64_t RequestTimeLimitMilliseconds(const UploadTimeLimits& limits, uint64_t bodyBytes) {
    const uint64_t rate = std::max<uint32_t>(limits.floorBytesPerSecond, 1);
    // Whole seconds and the rest apart, so that no product overflows.
    const uint64_t seconds = bodyBytes / rate;
    // Rounds up: one byte left over at 16384 bytes/s gives 17383 / 16384 = 1 ms, not 0.
    const uint64_t restMilliseconds = ((bodyBytes % rate) * 1000 + rate - 1) / rate;
    if (seconds >= kLongestTimeLimitMilliseconds / 1000) return kLongestTimeLimitMilliseconds;
    const uint64_t total = limits.baseMilliseconds + seconds * 1000 + restMilliseconds;
    return std::min(total, kLongestTimeLimitMilliseconds);
}

std::optional<uint32_t> ParseTimeLimitSetting(const std::wstring& text) {
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - L'0');
        // Tested after each digit, so the next multiplication by ten starts below 2^32 and cannot
        // wrap, however long the text.
        if (value > std::numeric_limits<uint32_t>::max()) return std::nullopt;
    }
    if (value == 0) return std::nullopt;
    return static_cast<uint32_t>(value);
}

}  // namespace pelmora
