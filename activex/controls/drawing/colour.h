#pragma once
// Colours of the button faces and the arithmetic that derives shades from one colour.
//
// A colour is the platform's 32-bit RGB value: red in bits 0-7, green in 8-15, blue in 16-23,
// the top byte zero. Tables of constant colours are written as 0xRRGGBB numbers (the way a
// designer writes them) and turned into values by Hex().
#include <cstdint>

namespace pelmora {

using Rgb = uint32_t;

constexpr Rgb MakeRgb(uint32_t red, uint32_t green, uint32_t blue) {
    return (red & 255) | ((green & 255) << 8) | ((blue & 255) << 16);
}
constexpr uint32_t RedOf(Rgb c) { return c & 255; }
constexpr uint32_t GreenOf(Rgb c) { return (c >> 8) & 255; }
constexpr uint32_t BlueOf(Rgb c) { return (c >> 16) & 255; }

// 0xRRGGBB as written in a colour table -> the platform's value.
constexpr Rgb Hex(uint32_t rrggbb) { return MakeRgb(rrggbb >> 16, rrggbb >> 8, rrggbb); }

// The system colours the faces use, read from the platform by the window layer (and chosen by
// the tests for the in-memory surface).
struct SystemColours {
    Rgb buttonFace = Hex(0xECE9D8);
    Rgb buttonShadow = Hex(0xACA899);
    Rgb buttonText = Hex(0x000000);
    Rgb buttonHighlight = Hex(0xFFFFFF);  // the light line of a raised edge
    Rgb buttonLight = Hex(0xF1EFE2);      // the outer light line of a raised edge
    Rgb darkShadow = Hex(0x716F64);       // the outer dark line of a raised edge
    Rgb highlight = Hex(0x316AC5);        // selected items
    Rgb window = Hex(0xFFFFFF);
    Rgb grayText = Hex(0xACA899);
    Rgb tooltipBack = Hex(0xFFFFE1);  // the tooltip's background and text (default colour properties)
    Rgb tooltipText = Hex(0x000000);
};

// Each channel the mean of the two, halves to the even neighbour (1,2 -> 2; 2,3 -> 2; 3,4 -> 4).
Rgb AverageColors(Rgb a, Rgb b);

// Each channel moved towards white by amount/255: k + (255 - k) * ch / 255, the division
// truncating. Amount 0 keeps the colour, 255 gives white.
Rgb MixWithWhite(Rgb colour, int32_t amount);

// `amount` added to each channel, each clamped to 0..255.
Rgb OffsetColor(Rgb colour, int32_t amount);

// The colour of row (or column) `index` of a ramp of `count` steps from `start` to `end`:
// index 0 is exactly `start`, index `count` exactly `end` up to the rounding below.
//
// Precision rule of every ramp: the step of each channel, (end - start) / count, is computed in
// double precision and then stored as a 32-bit float; the channel of line i is
// start + step * i, computed in double precision from that float step, and rounded half to even.
// The float step is what makes the rule visible: a channel from 0 to 1 over 6 steps has the
// step 1/6 = 0.16666667163... as a float, so line 3 is 0.50000001 and rounds to 1, where the
// exact 1/2 would round to 0.
Rgb RampColor(Rgb start, Rgb end, int32_t count, int32_t index);

}  // namespace pelmora
