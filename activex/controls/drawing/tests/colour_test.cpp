/*
 * Pins down the colour arithmetic with worked values: channel order, means, mixing, clamped
 * offsets and the ramps' rounding. Most checks are tables of cases walked by one loop, with the
 * case printed on failure. Ramps are tested twice, line by line on small channel ranges where
 * rounding shows, then at both ends over many step counts.
 */
#include <gtest/gtest.h>

#include "activex/controls/drawing/colour.h"

using namespace pelmora;

namespace {
// Equal channels let one number stand for a whole colour where the channels need no telling apart.
Rgb Grey(uint32_t v) { return MakeRgb(v, v, v); }
}  // namespace

TEST(ButtonColour, ChannelsAndTableNotation) {
    EXPECT_EQ(Hex(0x080645), 0x450608u);  // red 8, green 6, blue 69; red in the lowest byte
    EXPECT_EQ(RedOf(Hex(0x080645)), 8u);
    EXPECT_EQ(GreenOf(Hex(0x080645)), 6u);
    EXPECT_EQ(BlueOf(Hex(0x080645)), 69u);
    EXPECT_EQ(MakeRgb(1, 2, 3), 0x030201u);
}

TEST(ButtonColour, Arithmetic) {
    // Two rows worked out: mixing 32 into 128 adds 127 * 32 / 255 = 15.9, truncated to 15, hence
    // 143; in the symmetric average blue is the mean of 0 and 255, 127.5, which goes to the even
    // 128.
    struct Case {
        const char* what;
        Rgb actual;
        Rgb expected;
    } const cases[] = {
        {"average 1,2", AverageColors(Grey(1), Grey(2)), Grey(2)},
        {"average 2,3", AverageColors(Grey(2), Grey(3)), Grey(2)},
        {"average 3,4", AverageColors(Grey(3), Grey(4)), Grey(4)},
        {"average is symmetric", AverageColors(MakeRgb(3, 200, 0), MakeRgb(4, 0, 255)), MakeRgb(4, 100, 128)},
        {"mix 176 of 0", MixWithWhite(Grey(0), 176), Grey(176)},
        {"mix 32 of 128", MixWithWhite(Grey(128), 32), Grey(143)},
        {"mix 0 keeps", MixWithWhite(MakeRgb(1, 2, 3), 0), MakeRgb(1, 2, 3)},
        {"mix 255 is white", MixWithWhite(MakeRgb(1, 2, 3), 255), Grey(255)},
        {"offset 240+21", OffsetColor(Grey(240), 21), Grey(255)},
        {"offset 240-37", OffsetColor(Grey(240), -37), Grey(203)},
        {"offset black-37", OffsetColor(Grey(0), -37), Grey(0)},
        {"offset white+85", OffsetColor(Grey(255), 85), Grey(255)},
        {"offset per channel", OffsetColor(MakeRgb(250, 10, 128), 10), MakeRgb(255, 20, 138)},
        {"custom frame F-128", OffsetColor(Grey(240), -128), Grey(112)},
        {"custom corner F-21", OffsetColor(Grey(240), -21), Grey(219)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

// The one precision rule of the ramps: the step is a 32-bit float, the rest double, rounding
// halves to even.
TEST(ButtonColour, RampPrecisionRule) {
    struct Case {
        uint32_t start, end;
        int32_t count;
        std::vector<uint32_t> channel;
    } const cases[] = {
        {0, 1, 2, {0, 0, 1}},              // 0.5 rounds to 0
        {0, 1, 6, {0, 0, 0, 1, 1, 1, 1}},  // float(1/6) * 3 = 0.50000001 rounds up
        {1, 0, 6, {1, 1, 1, 0, 0, 0, 0}},  // and 1 - 0.50000001 rounds down
        {0, 3, 2, {0, 2, 3}},              // 1.5 rounds to 2
        {0, 5, 2, {0, 2, 5}},              // 2.5 rounds to 2
        {252, 240, 4, {252, 249, 246, 243, 240}},
        {10, 10, 3, {10, 10, 10, 10}},
        {0, 255, 1, {0, 255}},
    };
    for (const Case& c : cases) {
        for (int32_t i = 0; i <= c.count; ++i) {
            const Rgb colour = RampColor(Grey(c.start), Grey(c.end), c.count, i);
            EXPECT_EQ(colour, Grey(c.channel[static_cast<size_t>(i)]))
                << c.start << " to " << c.end << " over " << c.count << ", line " << i;
        }
    }
}

TEST(ButtonColour, RampEndsAreExact) {
    const Rgb start = Hex(0xFCFCFB);
    const Rgb end = Hex(0xF0F0EA);
    for (int32_t count : {1, 3, 4, 7, 20, 255, 1000}) {
        EXPECT_EQ(RampColor(start, end, count, 0), start) << count;
        EXPECT_EQ(RampColor(start, end, count, count), end) << count;
    }
}
