/*
 * Pins the pixel arithmetic with worked numbers, without a window or a device context. The colour
 * rules are checked one colour at a time from tables of cases, and the buffer functions on small
 * byte arrays where padding, transparent pixels and alpha must come through unchanged. The
 * expected values sit on rounding and threshold edges, so a change of weight, rounding or
 * comparison shows up here.
 */
#include <gtest/gtest.h>

#include <vector>

#include "activex/controls/themed_button/icon/icon_pixels.h"

using namespace pelmora;

namespace {
Rgb Grey(uint32_t v) { return MakeRgb(v, v, v); }
}  // namespace

// The background is grey 9 in most cases, a value that no rule produces from these sources, so a
// result of 9 can come only from the background. White giving 254 fixes the half-to-even rounding,
// and the sums 384 and 385 fix the side on which the dark limit falls.
TEST(IconPixels, MaskedPixelRules) {
    MaskedPictureRule grey;
    grey.grey = true;
    MaskedPictureRule blend;
    blend.blend = true;
    MaskedPictureRule shadow;
    shadow.replacement = Grey(128);
    MaskedPictureRule darkBlack;
    darkBlack.replacement = Grey(0);
    darkBlack.darkPixelsOnly = true;
    struct Case {
        const char* what;
        MaskedPictureRule rule;
        Rgb source, background, result;
    } const cases[] = {
        {"grey of pure red", grey, MakeRgb(255, 0, 0), Grey(9), Grey(76)},
        {"grey of white", grey, Grey(255), Grey(9), Grey(254)},
        {"blend 255 over 0", blend, MakeRgb(255, 255, 0), Grey(0), MakeRgb(170, 170, 0)},
        {"plain copy", MaskedPictureRule{}, MakeRgb(1, 2, 3), Grey(9), MakeRgb(1, 2, 3)},
        {"silhouette", shadow, MakeRgb(250, 10, 10), Grey(9), Grey(128)},
        {"dark pixel, sum 384", darkBlack, MakeRgb(128, 128, 128), Grey(9), Grey(0)},
        {"light pixel, sum 385", darkBlack, MakeRgb(129, 128, 128), Grey(9), Grey(9)},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskedPixel(c.rule, c.source, c.background), c.result) << c.what;
}

// A width of 15 needs 3 bytes of padding per row, so code that took rows as 45 bytes apart would
// shift every row after the first.
TEST(IconPixels, PaddedRowsOfA15PixelIcon) {
    EXPECT_EQ(RowStride24(15), 48u);
    EXPECT_EQ(RowStride24(16), 48u);
    EXPECT_EQ(RowStride24(1), 4u);
    const int32_t w = 15, h = 3;
    const size_t stride = RowStride24(w);
    // The 0x55 fill marks bytes that the copy must not write; no copied red value equals it, as
    // the largest is 2 * 16 + 14 = 46.
    std::vector<uint8_t> source(stride * h, 0), background(stride * h, 0x55);
    // Source: column c of row r is red r*16+c; column 0 is the transparent colour (0xC0C0C0).
    for (int32_t r = 0; r < h; ++r)
        for (int32_t c = 0; c < w; ++c) {
            uint8_t* p = source.data() + r * stride + 3 * c;
            if (c == 0) {
                p[0] = p[1] = p[2] = 0xC0;
            } else {
                // Columns stay below 16, so each copied pixel has its own red value and one read
                // from the wrong row or column is noticed.
                p[2] = static_cast<uint8_t>(r * 16 + c);
            }
        }
    ApplyMaskedPicture(MaskedPictureRule{}, source.data(), background.data(), w, h,
                       [](Rgb c) { return c == MakeRgb(0xC0, 0xC0, 0xC0); });
    for (int32_t r = 0; r < h; ++r) {
        EXPECT_EQ(background[r * stride + 2], 0x55) << "transparent pixel keeps the face, row " << r;
        for (int32_t c = 1; c < w; ++c) EXPECT_EQ(background[r * stride + 3 * c + 2], r * 16 + c) << r << "," << c;
        // Bytes 45 to 47 of each row are the padding.
        for (size_t pad = 45; pad < stride; ++pad) EXPECT_EQ(background[r * stride + pad], 0x55) << "padding untouched";
    }
}

// Grey 144 is a multiple of 16 that is still recomputed, and 250 passes 255 before the clamp
// (257.5).
TEST(IconPixels, GreyOfADisabledIcon) {
    struct Case {
        Rgb colour, grey;
    } const cases[] = {
        {Grey(144), Grey(148)},  // 0.59*144 + 0.33*144 + 0.11*144 = 148.32
        {Grey(128), Grey(128)},         {Grey(0), Grey(0)},     {Grey(255), Grey(255)},
        {Grey(240), Grey(240)},         {Grey(250), Grey(255)}, {MakeRgb(255, 0, 0), Grey(84)},  // 84.15
        {MakeRgb(0, 0, 255), Grey(28)},                                                          // 28.05
    };
    for (const Case& c : cases) EXPECT_EQ(GreyIconPixel(c.colour), c.grey) << std::hex << c.colour;
}

TEST(IconPixels, GreyIconPixelsKeepTheirAlpha) {
    // blue, green, red, alpha: opaque red, half-transparent red, a kept white, a transparent pixel
    uint8_t pixels[] = {0, 0, 255, 255, 0, 0, 255, 128, 255, 255, 255, 255, 0, 0, 0, 0};
    GreyIconPixels32(pixels, 4);
    // Both reds become 84 whatever their alpha, and the last pixel stays black with alpha 0.
    const uint8_t expected[] = {84, 84, 84, 255, 84, 84, 84, 128, 255, 255, 255, 255, 0, 0, 0, 0};
    for (size_t i = 0; i < sizeof pixels; ++i) EXPECT_EQ(pixels[i], expected[i]) << "byte " << i;
}

TEST(IconPixels, GreyOfColor) {
    // 255 / 3 = 85 for a single full channel; the next case adds 1/3 and 2/3 to 1, which rounding
    // each third by itself would also have to match.
    EXPECT_EQ(GreyOfColor(MakeRgb(255, 0, 0)), Grey(85));
    EXPECT_EQ(GreyOfColor(MakeRgb(1, 2, 0)), Grey(1));
    EXPECT_EQ(GreyOfColor(MakeRgb(255, 255, 255)), Grey(255));
}
