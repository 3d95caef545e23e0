#pragma once
// How long one upload request may take before it is given up.
//
// The request object reports nothing while the body goes out (its ready state moves from 2 to 3
// only once the server answers), so the limit cannot be counted from the last sign of progress.
// It grows with the body instead, so that a transfer at least as fast as a floor rate is never
// cut, while a server that takes the request and never answers still ends the request:
//
//   limit = base + body bytes / floor rate     (milliseconds, rounded up)
//
// Defaults: base 120 s (connecting, the server's own work and the reply) and a floor of
// 16 KB/s (128 kbit/s, the slowest uplinks still met: old ADSL, EDGE). A 1 MB picture gets
// 3 min 4 s, an 8 MB one 10.5 min, a 50 MB one 55 min.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

struct UploadTimeLimits {
    uint32_t baseMilliseconds = 120000;
    uint32_t floorBytesPerSecond = 16 * 1024;  // 0 is taken as 1
};

// The longest time a timer can wait (USER_TIMER_MAXIMUM); longer limits are cut to it.
constexpr uint64_t kLongestTimeLimitMilliseconds = 0x7FFFFFFF;

// The limit of a request whose body has `bodyBytes` bytes, by the rule above.
uint64_t RequestTimeLimitMilliseconds(const UploadTimeLimits& limits, uint64_t bodyBytes);

// A limit setting from the environment: decimal digits only, 1 to 4294967295; nothing otherwise
// (the default then applies).
std::optional<uint32_t> ParseTimeLimitSetting(const std::wstring& text);

}  // namespace pelmora
