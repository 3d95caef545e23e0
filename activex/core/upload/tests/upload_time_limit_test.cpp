/*
 * Pins down how the time limit of a request is worked out and how its settings are read from text.
 * The limit is a base plus the time the body takes at a floor rate, rounded up and capped. The
 * parser takes plain decimal digits that give a nonzero 32-bit value and answers nullopt for the
 * other inputs tried here.
 */
#include <gtest/gtest.h>

#include "activex/core/upload/upload_time_limit.h"

using namespace pelmora;

// With the defaults, 8 MB is 8388608 bytes, which at 16384 bytes a second takes 512000 ms; the
// base of 120000 makes 632000. The last rows must reach the cap without wrapping, even where bytes
// times 1000 exceeds 64 bits.
TEST(UploadTimeLimit, GrowsWithTheBodyAtTheFloorRate) {
    struct Case {
        UploadTimeLimits limits;
        uint64_t bytes;
        uint64_t milliseconds;
    } const cases[] = {
        {{}, 0, 120000},
        {{}, 1, 120001},  // rounded up
        {{}, 16384, 121000},
        {{}, 8u << 20, 632000},
        {{}, 50u << 20, 3320000},
        {{1000, 1000}, 2500, 3500},
        {{1000, 0}, 3, 4000},  // a floor of 0 is taken as 1 byte a second
        {{0, 1}, 2000000, 2000000000},
        {{}, uint64_t{1} << 40, kLongestTimeLimitMilliseconds},
        {{0, 1}, ~uint64_t{0}, kLongestTimeLimitMilliseconds},
        {{4000000000u, 1}, 1000000, kLongestTimeLimitMilliseconds},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequestTimeLimitMilliseconds(c.limits, c.bytes), c.milliseconds)
            << c.limits.baseMilliseconds << " + " << c.bytes << " / " << c.limits.floorBytesPerSecond;
}

TEST(UploadTimeLimit, DefaultsLeaveASlowLineRoomToFinish) {
    // An 8 MB picture over a line that carries 40 KB/s needs 205 s, more than the base alone.
    const uint64_t bytes = 8u << 20;
    const uint64_t transfer = bytes * 1000 / (40 * 1024);
    const UploadTimeLimits defaults;
    EXPECT_GT(transfer, defaults.baseMilliseconds);
    // The transfer takes 204800 ms, so the limit of 632000 ms leaves more than twice that.
    EXPECT_GT(RequestTimeLimitMilliseconds(defaults, bytes), 2 * transfer);
}

// Leading zeros are accepted, so the value decides and not the number of digits: 4294967295 passes
// and 4294967296 does not.
TEST(UploadTimeLimit, SettingsAreDecimalDigitsOnly) {
    struct Case {
        const wchar_t* text;
        std::optional<uint32_t> value;
    } const cases[] = {
        {L"1500", 1500u},
        {L"1", 1u},
        {L"4294967295", 4294967295u},
        {L"0", std::nullopt},
        {L"", std::nullopt},
        {L"4294967296", std::nullopt},
        {L"12a", std::nullopt},
        {L" 5", std::nullopt},
        {L"-1", std::nullopt},
        {L"+5", std::nullopt},
        {L"1.5", std::nullopt},
        {L"000000000001500", 1500u},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseTimeLimitSetting(c.text), c.value) << testing::PrintToString(c.text);
}
