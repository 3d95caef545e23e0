/*
 * Derives new colours by treating red, green and blue separately. Intermediate values are held in
 * wider or floating types, so they may leave 0 to 255 before being clamped and packed again.
 */
#include "activex/controls/drawing/colour.h"

#include <algorithm>

#include "activex/controls/drawing/half_even.h"

namespace pelmora {

namespace {

uint32_t Clamp255(int64_t value) { return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255)); }

int32_t RampChannel(uint32_t start, uint32_t end, int32_t count, int32_t index) {
    // The step is rounded to float before it is multiplied, which can decide a close rounding.
    // From 0 to 255 in 4 steps, index 1 gives 63.75, so 64; the end colour itself belongs to index
    // 4.
    const float step = static_cast<float>((static_cast<double>(end) - static_cast<double>(start)) / count);
    return RoundHalfEven(static_cast<double>(start) + static_cast<double>(step) * index);
}

}  // namespace

Rgb AverageColors(Rgb a, Rgb b) {
    // Halves go to the even neighbour: 1 and 2 give 2, and so do 2 and 3.
    auto mean = [](uint32_t x, uint32_t y) { return Clamp255(RoundHalfEven((x + y) / 2.0)); };
    return MakeRgb(mean(RedOf(a), RedOf(b)), mean(GreenOf(a), GreenOf(b)), mean(BlueOf(a), BlueOf(b)));
}

Rgb MixWithWhite(Rgb colour, int32_t amount) {
    const int64_t k = amount;
    // 0 keeps the channel and 255 gives white. The division drops the fraction: amount 128 on
    // channel 100 gives 128 + 49 = 177.
    auto mix = [k](uint32_t ch) { return Clamp255(k + (255 - k) * static_cast<int64_t>(ch) / 255); };
    return MakeRgb(mix(RedOf(colour)), mix(GreenOf(colour)), mix(BlueOf(colour)));
}

Rgb OffsetColor(Rgb colour, int32_t amount) {
    auto add = [amount](uint32_t ch) { return Clamp255(static_cast<int64_t>(ch) + amount); };
    return MakeRgb(add(RedOf(colour)), add(GreenOf(colour)), add(BlueOf(colour)));
}

Rgb RampColor(Rgb start, Rgb end, int32_t count, int32_t index) {
    // Also keeps the step calculation from dividing by zero.
    if (count < 1) return start;
    return MakeRgb(Clamp255(RampChannel(RedOf(start), RedOf(end), count, index)),
                   Clamp255(RampChannel(GreenOf(start), GreenOf(end), count, index)),
                   Clamp255(RampChannel(BlueOf(start), BlueOf(end), count, index)));
}

}  // namespace pelmora
