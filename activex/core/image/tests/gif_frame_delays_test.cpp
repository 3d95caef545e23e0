/*
 * Checks how GIF frame delays are loaded from a property's raw bytes, then read and changed under
 * a minimum. Loaded fills an object from a frame count, a type and the value bytes; the tests then
 * look at it through Delay and Minimum.
 */
#include "activex/core/image/gif_frame_delays.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

// Writes each value as four bytes, lowest first.
std::vector<uint8_t> LongValues(std::initializer_list<uint32_t> values) {
    std::vector<uint8_t> out;
    for (uint32_t v : values) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    return out;
}

GifFrameDelays Loaded(int32_t count, uint16_t type, const std::vector<uint8_t>& value) {
    GifFrameDelays delays;
    delays.Load(count, type, value.data(), value.size());
    return delays;
}

TEST(GifFrameDelaysTest, HundredthsBecomeMillisecondsAtLeastTheMinimum) {
    // 5 hundredths are 50 ms; 0 is raised to the starting minimum of 10. An index outside the
    // frames answers 0, not the minimum.
    const GifFrameDelays delays = Loaded(2, GifFrameDelays::kPropertyTypeLong, LongValues({5, 0}));
    EXPECT_EQ(delays.Delay(0), 50);
    EXPECT_EQ(delays.Delay(1), 10);
    EXPECT_EQ(delays.Minimum(), 10);
    EXPECT_EQ(delays.Delay(2), 0);
    EXPECT_EQ(delays.Delay(-1), 0);
}

TEST(GifFrameDelaysTest, OnlyTheLowSixteenBitsCount) {
    // 0x10003 has 3 in its low 16 bits, hence 30 ms.
    EXPECT_EQ(Loaded(1, GifFrameDelays::kPropertyTypeLong, LongValues({0x10003})).Delay(0), 30);
}

TEST(GifFrameDelaysTest, MinimumRules) {
    GifFrameDelays delays = Loaded(2, GifFrameDelays::kPropertyTypeLong, LongValues({5, 0}));
    delays.SetMinimum(100);
    EXPECT_EQ(delays.Delay(0), 100);
    delays.SetMinimum(65536);  // low 16 bits 0: ignored
    EXPECT_EQ(delays.Minimum(), 100);
    // 65537 leaves 1 in the low 16 bits. Frame 0 then answers 50 again, so raising the minimum to
    // 100 had not overwritten the loaded delay.
    delays.SetMinimum(65537);
    EXPECT_EQ(delays.Minimum(), 1);
    EXPECT_EQ(delays.Delay(0), 50);
}

TEST(GifFrameDelaysTest, PropertyThatDoesNotFitLeavesZeros) {
    // Too few bytes for the count, too many, another type, and no bytes: the delays stay 0, which
    // reads back as the minimum 10.
    const struct {
        int32_t count;
        uint16_t type;
        std::vector<uint8_t> value;
    } cases[] = {
        {3, GifFrameDelays::kPropertyTypeLong, LongValues({5, 5})},
        {1, GifFrameDelays::kPropertyTypeLong, LongValues({5, 5})},
        {2, 3, LongValues({5, 5})},
        {2, GifFrameDelays::kPropertyTypeLong, {}},
    };
    for (const auto& c : cases) {
        const GifFrameDelays delays = Loaded(c.count, c.type, c.value);
        for (int32_t i = 0; i < c.count; ++i) EXPECT_EQ(delays.Delay(i), 10) << c.count << " frames, frame " << i;
    }
}

TEST(GifFrameDelaysTest, SetDelayWithinFramesAndNotNegative) {
    GifFrameDelays delays = Loaded(2, GifFrameDelays::kPropertyTypeLong, LongValues({5, 0}));
    delays.SetDelay(1, 70);
    // A negative delay and an index past the last frame both leave the stored delays as they were.
    delays.SetDelay(0, -5);
    delays.SetDelay(2, 90);
    EXPECT_EQ(delays.Delay(0), 50);
    EXPECT_EQ(delays.Delay(1), 70);
}

TEST(GifFrameDelaysTest, WithoutFramesEverythingAnswersZero) {
    GifFrameDelays delays;
    delays.SetMinimum(40);
    delays.SetDelay(0, 40);
    EXPECT_EQ(delays.Minimum(), 0);
    EXPECT_EQ(delays.Delay(0), 0);
}

}  // namespace
}  // namespace pelmora
