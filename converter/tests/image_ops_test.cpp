// Colour reduction, grey conversion, depth increase and flip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "converter/image/image_ops.h"
#include "converter/tests/test_support.h"

namespace pelmora::image {
namespace {

// Entries 0 to 215 form a colour cube with six levels a channel, 51 apart, at index 36 * red + 6 *
// green + blue. For 36 * 5 + 6 * 0 + 2 = 182 the levels are 5, 0 and 2, which gives (255, 0, 102).
// The 40 entries left over hold greys that the cube lacks.
TEST(StandardPalette, EightBitHasCubeThenMissingGreysAscending) {
    const auto& p = StandardPalette(8);
    ASSERT_EQ(p.size(), 256u);
    EXPECT_EQ(p[0], (Rgb{0, 0, 0}));
    EXPECT_EQ(p[215], (Rgb{255, 255, 255}));
    EXPECT_EQ(p[36 * 5 + 6 * 0 + 2], (Rgb{255, 0, 102}));
    // Starts at 217 because each entry is compared with the one before it, and entry 215 is the
    // white end of the cube, not part of the ramp.
    for (int i = 217; i < 256; ++i) {
        EXPECT_EQ(p[i].r, p[i].g);
        EXPECT_EQ(p[i].g, p[i].b);
        EXPECT_LT(p[i - 1].r, p[i].r);
    }
    // The cube already holds the greys 0, 51, 102, 153, 204 and 255, so a ramp entry at a multiple
    // of 51 would waste an index on a colour that exists.
    for (int i = 216; i < 256; ++i) EXPECT_NE(p[i].r % 51, 0) << i;  // no grey twice
}

// The quick lookup has to return the very index of the exhaustive search, not just an equally near
// colour, so both must settle ties alike.
TEST(StandardPalette, NearestIndexMatchesExhaustiveSearch) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> channel(0, 255);
    // A failing ASSERT leaves only this lambda, so the loops go on and report further colours that
    // differ.
    auto check = [](Rgb c) {
        ASSERT_EQ(NearestStandardIndex(8, c), NearestIndexBruteForce(StandardPalette(8), c))
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
        ASSERT_EQ(NearestStandardIndex(1, c), NearestIndexBruteForce(StandardPalette(1), c))
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    };
    for (int i = 0; i < 200000; ++i)
        check(Rgb{uint8_t(channel(random)), uint8_t(channel(random)), uint8_t(channel(random))});
    // Greys and near-greys, where cube and ramp entries compete and ties are likeliest.
    for (int v = 0; v < 256; ++v)
        for (int d : {-2, -1, 0, 1, 2}) check(Rgb{uint8_t(v), uint8_t(std::clamp(v + d, 0, 255)), uint8_t(v)});
}

// (1, 1, 1) lies equally far from both entries of the small palette, and the first one has to win.
TEST(StandardPalette, TiesGoToTheLowestIndex) {
    // (127,128,128): black/white distances differ; (127,128,127) sums to 382 -> black.
    EXPECT_EQ(NearestIndexBruteForce(std::vector<Rgb>{Rgb{0, 0, 0}, Rgb{2, 2, 2}}, Rgb{1, 1, 1}), 0);
    EXPECT_EQ(NearestStandardIndex(1, Rgb{127, 128, 127}), 0);
    // The channels sum to 383, just above half of 765, so white is nearer. No whole sum falls on
    // 382.5, so black and white never tie.
    EXPECT_EQ(NearestStandardIndex(1, Rgb{127, 128, 128}), 1);
}

TEST(DecreaseBpp, ReducesToStandardPaletteByNearestColour) {
    Image page = test::MakePage(24);
    // DecreaseBpp changes the page in place, so the expected indexes must come from a copy taken
    // before the call.
    const Image source = page;
    ASSERT_TRUE(DecreaseBpp(page, 8));
    ASSERT_EQ(page.Bpp(), 8);
    EXPECT_EQ(page.Palette(), StandardPalette(8));
    for (int y = 0; y < page.Height(); y += 3)
        for (int x = 0; x < page.Width(); x += 3)
            EXPECT_EQ(page.Index(x, y), NearestIndexBruteForce(StandardPalette(8), source.Colour(x, y)));
}

// Black and white from true colour packs eight pixels a byte: every width up to two bytes and a
// half, pixels on both sides of the threshold, alpha ignored.
TEST(DecreaseBpp, ReducesEveryPixelOfEveryWidthToBlackOrWhite) {
    for (int bpp : {24, 32})
        for (int width = 1; width <= 20; ++width) {
            SCOPED_TRACE(std::to_string(bpp) + " bits, width " + std::to_string(width));
            Image page;
            ASSERT_TRUE(page.Allocate(width, 3, bpp));
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < width; ++x) {
                    uint8_t* p = page.Row(y) + x * (bpp / 8);
                    // The remainder runs from 0 to 6, and stepping by 5 modulo 7 makes seven
                    // neighbouring pixels take all seven sums. Pixel (0, 0) gets 379 and (1, 0)
                    // gets 384.
                    const int sum = 382 + ((x * 5 + y * 3) % 7) - 3;  // 379 to 385
                    // The 40 added to one byte is taken from the next and the direction changes
                    // with each x, so the channels are uneven while the sum stays as chosen. For
                    // sum 379 the three bytes are 86, 166 and 127.
                    p[0] = static_cast<uint8_t>(sum / 3 + (x % 2 ? 40 : -40));
                    p[1] = static_cast<uint8_t>(sum / 3 - (x % 2 ? 40 : -40));
                    // Takes what the integer division left over, so that the three bytes add up to
                    // exactly the sum.
                    p[2] = static_cast<uint8_t>(sum - 2 * (sum / 3));
                    // Alpha differs from pixel to pixel, so a reduction that counted it in the sum
                    // would choose wrong colours here.
                    if (bpp == 32) p[3] = static_cast<uint8_t>(x * 37);
                }
            const Image source = page;
            ASSERT_TRUE(DecreaseBpp(page, 1));
            ASSERT_EQ(page.Bpp(), 1);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < width; ++x)
                    EXPECT_EQ(page.Index(x, y), NearestIndexBruteForce(StandardPalette(1), source.Colour(x, y)))
                        << x << "," << y;
                // Zero means the last byte is full. There is then no padding to check, and index
                // width / 8 would lie past the pixel bytes.
                const int used = width % 8;
                if (used) {
                    // Pixels fill a byte from its high bit. At width 13 five bits are used, the
                    // mask is 0x07, and the low three bits of the second byte must be zero.
                    EXPECT_EQ(page.Row(y)[width / 8] & (0xff >> used), 0) << "padding of row " << y;
                }
            }
        }
}

TEST(DecreaseBpp, FailsUpwardsAndKeepsDeclaredPalettes) {
    Image four = test::MakePage(4);
    // Asking for more depth than the page has is refused, and the page keeps its depth.
    EXPECT_FALSE(DecreaseBpp(four, 8));
    EXPECT_EQ(four.Bpp(), 4);

    Image eight = test::MakePage(8);
    // A count other than zero marks the palette as deliberately chosen, so a page already at the
    // target depth keeps it.
    eight.importantColours = 16;
    const auto palette = eight.Palette();
    EXPECT_TRUE(DecreaseBpp(eight, 8));
    EXPECT_EQ(eight.Palette(), palette);

    eight.importantColours = 0;  // all colours important: remapped to the standard palette
    EXPECT_TRUE(DecreaseBpp(eight, 8));
    EXPECT_EQ(eight.Palette(), StandardPalette(8));

    Image one = test::MakePage(1);
    EXPECT_TRUE(DecreaseBpp(one, 1));
    EXPECT_EQ(one.Palette(), StandardPalette(1));
}

// The weights add up to 1024, so the shift by 10 brings the sum back to 0 to 255 and drops the
// fraction. Red 200, green 100, blue 50 gives 127150 >> 10 = 124.
TEST(ConvertToGray, UsesTheWeightedSumOnPixelsAndPaletteEntries) {
    for (int bpp : {1, 4, 8, 24, 32}) {
        Image page = test::MakePage(bpp);
        const Image source = page;
        ConvertToGray(page);
        ASSERT_EQ(page.Bpp(), 8) << bpp;
        // Entry i of the resulting palette is the grey i, which is why the indexes below can be
        // compared directly with grey values.
        EXPECT_TRUE(IsGrayScale(page));
        for (int y = 0; y < page.Height(); y += 5)
            for (int x = 0; x < page.Width(); x += 5) {
                const Rgb c = source.Colour(x, y);
                EXPECT_EQ(page.Index(x, y), (117 * c.b + 601 * c.g + 306 * c.r) >> 10) << bpp;
            }
    }
}

TEST(IsGrayScale, OnlyTheIdentityRamp) {
    Image grey = test::MakePage(24);
    ConvertToGray(grey);
    EXPECT_TRUE(IsGrayScale(grey));
    // One channel of one entry off by one is enough to lose the grey property.
    grey.Palette()[200] = Rgb{200, 200, 201};
    EXPECT_FALSE(IsGrayScale(grey));
    Image bw;
    bw.Allocate(2, 2, 1);
    bw.Palette() = StandardPalette(1);
    EXPECT_FALSE(IsGrayScale(bw));  // entry 1 is white, not (1, 1, 1)
    EXPECT_FALSE(IsGrayScale(test::MakePage(24)));
}

TEST(IncreaseBpp, ExpandsPalettesAndLeavesDeepImages) {
    for (int bpp : {1, 4, 8}) {
        Image page = test::MakePage(bpp);
        const Image source = page;
        ASSERT_TRUE(IncreaseBpp(page, 24));
        ASSERT_EQ(page.Bpp(), 24);
        for (int y = 0; y < page.Height(); ++y)
            for (int x = 0; x < page.Width(); ++x) ASSERT_EQ(page.Colour(x, y), source.Colour(x, y));
    }
    Image deep = test::MakePage(32);
    // The requested depth acts as a minimum: a deeper page counts as success and is not brought
    // down to 24 bits.
    ASSERT_TRUE(IncreaseBpp(deep, 24));
    EXPECT_EQ(deep.Bpp(), 32);
}

TEST(FlipVertical, ReversesRowsIncludingAlpha) {
    for (int bpp : {1, 4, 8, 24, 32}) {
        Image page = test::MakePage(bpp, 13, 7);
        const Image source = page;
        FlipVertical(page);
        // Comparing the full stride covers padding and alpha as well as colours. With seven rows,
        // row 3 is its own mirror and stays in place.
        for (int y = 0; y < 7; ++y) ASSERT_EQ(0, std::memcmp(page.Row(y), source.Row(6 - y), page.Stride())) << bpp;
    }
}

TEST(PageOperations, LeaveTheImageWhenTheNewOneCannotBeHad) {
    Image one = test::MakePage(1);    // 48x32: 192 bytes
    Image deep = test::MakePage(24);  // 4608 bytes
    const Image oneBefore = one, deepBefore = deep;
    // The limit is static and so shared by all images in the process, which means it must be put
    // back for the tests that follow.
    const uint64_t limit = Image::MaxPixelBytes();
    Image::SetMaxPixelBytes(100);  // below any new image of that size, even a 1-bit one
    ConvertToGray(one);
    const bool reducedTo8 = DecreaseBpp(deep, 8);
    const bool reducedTo1 = DecreaseBpp(deep, 1);
    const bool increased = IncreaseBpp(one, 24);
    // Restored before the first check, because a failing ASSERT returns at once and would leave
    // the limit at 100 bytes. The results wait in the three flags until then.
    Image::SetMaxPixelBytes(limit);
    EXPECT_FALSE(reducedTo8);
    EXPECT_FALSE(reducedTo1);
    EXPECT_FALSE(increased);
    // The call to ConvertToGray above yields no result to check, so the unchanged depth and
    // colours are what show that it left the page alone.
    ASSERT_EQ(one.Bpp(), 1);
    ASSERT_EQ(deep.Bpp(), 24);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            ASSERT_EQ(one.Colour(x, y), oneBefore.Colour(x, y));
            ASSERT_EQ(deep.Colour(x, y), deepBefore.Colour(x, y));
        }
}

TEST(Image, RefusesSizesBeyondTheLimit) {
    Image page;
    // This would need 30,000,000,000 bytes, more than 32-bit arithmetic can hold, so a size
    // calculation that wrapped round could let it through.
    EXPECT_FALSE(page.Allocate(100000, 100000, 24));
    EXPECT_FALSE(page.Allocate(0, 5, 24));
    EXPECT_FALSE(page.Allocate(5, 5, 16));
    EXPECT_FALSE(page.IsValid());
}

}  // namespace
}  // namespace pelmora::image
