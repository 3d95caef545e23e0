/*
 * Checks the arithmetic behind image handling against small literal tables: row sizes, alpha
 * classification, rounding, fitting, rotation, colour packing and the visible rectangle. Several
 * tests walk a local case array and print the inputs on failure, while the alpha cases run as
 * separately named tests. Results that can be refused are tested for truth before their fields are
 * read. Pixel buffers are built as four bytes per pixel with alpha last.
 */
#include "activex/core/image/image_maths.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "activex/core/image/pixel_formats.h"

namespace pelmora {
namespace {

TEST(ScanLineBytesTest, RowsAreDwordAligned) {
    EXPECT_EQ(ScanLineBytes(1, 1), 4u);
    EXPECT_EQ(ScanLineBytes(1, 33), 8u);
    // 16 pixels at 4 bits fill exactly 8 bytes, so no padding is added; 3 pixels at 24 bits take 9
    // bytes and go up to 12.
    EXPECT_EQ(ScanLineBytes(4, 16), 8u);
    EXPECT_EQ(ScanLineBytes(24, 3), 12u);
    EXPECT_EQ(ScanLineBytes(24, 2), 8u);
    EXPECT_EQ(ScanLineBytes(32, 5), 20u);
    // No 32-bit wrap for widths a header can claim.
    EXPECT_EQ(ScanLineBytes(32, 0xFFFFFFFFull), 0xFFFFFFFFull * 4);
}

// Joins the bytes in order and does not check that a pixel has four of them; a short pixel would
// shift the ones after it.
std::vector<uint8_t> Pixels(std::initializer_list<std::initializer_list<uint8_t>> pixels) {
    std::vector<uint8_t> out;
    for (const auto& pixel : pixels) out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

struct AlphaCase {
    const char* name;
    std::vector<uint8_t> pixels;
    int32_t format;
};

class AlphaAnalysisTest : public ::testing::TestWithParam<AlphaCase> {};

TEST_P(AlphaAnalysisTest, PixelFormat) {
    const AlphaCase& c = GetParam();
    // Four bytes make a pixel, hence size / 4. The NoPixels case passes a count of 0 and still
    // expects a format.
    EXPECT_EQ(PixelFormatOf(AnalyseAlpha(c.pixels.data(), c.pixels.size() / 4)), c.format);
}

// A colour byte equal to its alpha still counts as premultiplied (128 over 128), while one pixel
// with red 200 over alpha 128 turns the whole picture to straight alpha. The case name becomes
// part of the test name, so GoogleTest needs it unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, AlphaAnalysisTest,
    ::testing::Values(
        AlphaCase{"AllClear", Pixels({{10, 20, 30, 0}, {200, 200, 200, 0}}), gdip_format::k32bppRgb},
        AlphaCase{"AllOpaque", Pixels({{10, 20, 30, 255}, {1, 2, 3, 255}}), gdip_format::k32bppRgb},
        AlphaCase{"NoPixels", {}, gdip_format::k32bppRgb},
        AlphaCase{"HalfWithinAlpha", Pixels({{128, 100, 0, 128}, {0, 0, 0, 128}}), gdip_format::k32bppPargb},
        AlphaCase{"ClearAndOpaqueMixed", Pixels({{0, 0, 0, 0}, {9, 9, 9, 255}}), gdip_format::k32bppPargb},
        AlphaCase{"OneRedAboveAlpha", Pixels({{0, 0, 0, 128}, {0, 0, 200, 128}, {0, 0, 0, 128}}),
                  gdip_format::k32bppArgb},
        // A colour byte above an alpha of 0 or 255 says nothing; only partial alpha is compared.
        AlphaCase{"ColourOverClearIsNotStraight", Pixels({{200, 0, 0, 0}, {0, 0, 0, 128}}), gdip_format::k32bppPargb}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WidenFiveBitsTest, Table) {
    EXPECT_EQ(WidenFiveBits(0), 0);
    EXPECT_EQ(WidenFiveBits(1), 8);
    // 16 is binary 10000: shifted left by 3 it gives 128, and its top three bits, 100, fill the
    // gap with 4, making 132. The other rows fit the same pattern, so 31 reaches 255 and not 248.
    EXPECT_EQ(WidenFiveBits(16), 132);
    EXPECT_EQ(WidenFiveBits(30), 247);
    EXPECT_EQ(WidenFiveBits(31), 255);
}

TEST(RoundSizeTest, HalvesToEvenAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(RoundSize(2.5), 2);
    EXPECT_EQ(RoundSize(3.5), 4);
    // Rounding to 0 is a result, not a refusal.
    EXPECT_EQ(RoundSize(-0.5), 0);
    EXPECT_EQ(RoundSize(141.42), 141);
    // 3e9 is above 2147483647, the largest int32_t.
    EXPECT_FALSE(RoundSize(3e9));
    EXPECT_FALSE(RoundSize(std::numeric_limits<double>::quiet_NaN()));
}

struct FitCase {
    float boundsWidth, boundsHeight;
    int32_t destWidth, destHeight;
    bool canScaleUp;
    int32_t width, height;
};

// Both sides share one scale, the smaller of the two ratios: 300x200 into 150x150 gives 0.5 and
// 0.75, so 0.5 yields 150x100. Without canScaleUp the scale stops at 1.
TEST(ScaleToFitTest, Table) {
    const FitCase cases[] = {
        {300, 200, 150, 150, false, 150, 100},  // narrowed by the width
        {300, 200, 600, 100, false, 150, 100},  // narrowed by the height
        {100, 50, 400, 400, false, 100, 50},    // not enlarged
        {100, 50, 400, 400, true, 400, 200},    // enlarged when allowed
        {3, 3, 5, 5, true, 5, 5},
        {4, 1, 10, 10, false, 4, 1},
        {10, 3, 5, 5, false, 5, 2},  // 1.5 rounds to 2
        {10, 5, 5, 5, false, 5, 2},  // 2.5 rounds to 2, halves to even
    };
    for (const FitCase& c : cases) {
        const auto size = ScaleToFit(c.boundsWidth, c.boundsHeight, c.destWidth, c.destHeight, c.canScaleUp);
        // ASSERT leaves the test at once, because the lines below dereference the result.
        ASSERT_TRUE(size) << c.boundsWidth << "x" << c.boundsHeight;
        EXPECT_EQ(size->width, c.width) << c.boundsWidth << "x" << c.boundsHeight << " into " << c.destWidth;
        EXPECT_EQ(size->height, c.height) << c.boundsWidth << "x" << c.boundsHeight << " into " << c.destWidth;
    }
    EXPECT_FALSE(ScaleToFit(0, 10, 5, 5, true));
}

// A side of -1 is derived from the picture's proportions: 960x540 at width 400 gives 540 * 400 /
// 960 = 225.
TEST(ResizeTargetTest, DerivesTheMissingSide) {
    struct Case {
        int32_t pictureWidth, pictureHeight, width, height, expectWidth, expectHeight;
    } cases[] = {
        {1000, 750, 400, -1, 400, 300},
        {960, 540, 400, -1, 400, 225},
        {1000, 750, -1, 300, 400, 300},
        {10, 5, 3, -1, 3, 2},  // 1.5 to 2
        {10, 5, 5, -1, 5, 2},  // 2.5 to 2
        {10, 5, 7, 9, 7, 9},   // both given: taken as they are
    };
    for (const Case& c : cases) {
        const auto size = ResizeTarget(c.pictureWidth, c.pictureHeight, c.width, c.height);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, c.expectWidth) << c.pictureWidth << "x" << c.pictureHeight << " to " << c.width;
        EXPECT_EQ(size->height, c.expectHeight) << c.pictureWidth << "x" << c.pictureHeight << " to " << c.width;
    }
    EXPECT_FALSE(ResizeTarget(0, 10, 400, -1));
    // With the width missing, the picture's height is the divisor, so 0 has to be refused.
    EXPECT_FALSE(ResizeTarget(10, 0, -1, 400));
    EXPECT_FALSE(ResizeTarget(1, 0x7FFFFFFF, 400, -1));  // derived height beyond 32 bits
}

// The sign of the input is kept, so -450 leaves -90 and not 270.
TEST(NormaliseRotationTest, WholeTurnsGoFractionStays) {
    const struct {
        float in, out;
    } cases[] = {{450, 90}, {-30.5f, -30.5f}, {360, 0}, {-360, 0}, {720.25f, 0.25f}, {-450, -90}, {0, 0}, {359, 359}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(NormaliseRotation(c.in), c.out) << c.in;
}

TEST(CloneTargetSizeTest, PictureOrDiagonalSquareWithinTheCap) {
    // The diagonal of 100x100 is 141.42, which rounds to 141 and serves as both sides of the
    // square.
    auto size = CloneTargetSize(100, 100, true);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 141);
    EXPECT_EQ(size->height, 141);
    size = CloneTargetSize(300, 200, false);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 300);
    EXPECT_EQ(size->height, 200);
    // 16384 * 16384 = 268435456 pixels is still accepted; one more row is not.
    EXPECT_TRUE(CloneTargetSize(16384, 16384, false));
    EXPECT_FALSE(CloneTargetSize(16384, 16385, false));
    // As a plain picture 12000x12000 has 144000000 pixels and would fit, so the cap must be
    // applied to the square made from the diagonal.
    EXPECT_FALSE(CloneTargetSize(12000, 12000, true));  // diagonal 16971 squared is past the cap
    EXPECT_FALSE(CloneTargetSize(0x7FFFFFFF, 0x7FFFFFFF, false));
    EXPECT_FALSE(CloneTargetSize(0x7FFFFFFF, 0x7FFFFFFF, true));
    EXPECT_FALSE(CloneTargetSize(0, 10, false));
    EXPECT_FALSE(CloneTargetSize(10, -1, false));
}

TEST(ColourFormTest, RgbAndArgb) {
    EXPECT_EQ(static_cast<uint32_t>(RgbToArgb(255)), 0xFFFF0000u);
    // Red sits in the low byte of the RGB form but in bits 16-23 of ARGB, so 0x302010 becomes
    // 0x102030 under alpha 0x80. The call above leaves the opacity out and gets 255.
    EXPECT_EQ(static_cast<uint32_t>(RgbToArgb(0x00302010, 128)), 0x80102030u);
    uint8_t opacity = 0;
    EXPECT_EQ(ArgbToRgb(static_cast<int32_t>(0x80102030u), opacity), 16 + 32 * 256 + 48 * 65536);
    EXPECT_EQ(opacity, 128);
}

}  // namespace
}  // namespace pelmora

namespace pelmora {
namespace {

// A picture of `width` x `height` whose pixels listed in `shown` ("x,y") have alpha 255.
std::vector<uint8_t> AlphaPicture(int32_t width, int32_t height, std::initializer_list<std::pair<int, int>> shown) {
    // Colour bytes stay 0, so alpha alone can make a pixel visible.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    // Alpha is the last of a pixel's four bytes: (2,1) in a picture 5 wide is pixel 7, so byte 31
    // is set.
    for (const auto& [x, y] : shown) pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = 255;
    return pixels;
}

// The edges can come from different pixels: in Corners, (1,4) sets the left edge and (4,1) the
// first row, and each side is 4 - 1 + 1 = 4.
TEST(FindVisibleAreaTest, SmallestRectangleAroundVisiblePixels) {
    const struct {
        const char* name;
        int32_t width, height;
        std::vector<uint8_t> pixels;
        VisibleArea area;
    } cases[] = {
        {"One", 5, 4, AlphaPicture(5, 4, {{2, 1}}), {2, 1, 1, 1}},
        {"Diagonal", 5, 4, AlphaPicture(5, 4, {{1, 3}, {3, 0}}), {1, 0, 3, 4}},
        {"Everything", 2, 2, AlphaPicture(2, 2, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}), {0, 0, 2, 2}},
        {"Corners", 6, 6, AlphaPicture(6, 6, {{1, 4}, {4, 1}}), {1, 1, 4, 4}},
    };
    for (const auto& c : cases) {
        const auto area = FindVisibleArea(c.pixels.data(), c.width, c.height);
        ASSERT_TRUE(area) << c.name;
        EXPECT_EQ(area->left, c.area.left) << c.name;
        EXPECT_EQ(area->firstRow, c.area.firstRow) << c.name;
        EXPECT_EQ(area->width, c.area.width) << c.name;
        EXPECT_EQ(area->height, c.area.height) << c.name;
    }
    const auto none = AlphaPicture(3, 3, {});
    // With nothing visible there is no area at all, rather than one of size 0.
    EXPECT_FALSE(FindVisibleArea(none.data(), 3, 3));
}

}  // namespace
}  // namespace pelmora
