// The prompt's pictures as the build draws them: what the prompt relies on (sizes, the mask
// colour only at the cut corners, the close pictures matching the skin behind them) and the
// window shape cut from the skin, checked pixel by pixel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "activex/controls/shaped_window/window_shape.h"
#include "converter/image/bmp_codec.h"
#include "converter/image/file_io.h"

using namespace pelmora;

namespace {

// Must equal the maskColour that ShowCapturePrompt gives the shaped window, or these tests would
// check another shape than the prompt's.
constexpr Rgb kMask = MakeRgb(255, 0, 0);

// Uses EXPECT because ASSERT cannot return from a function with a result. After a failed read the
// test goes on with whatever picture holds, so callers check its size or validity before they read
// pixels.
image::Image ReadPicture(const char* name) {
    const std::string path = std::string(PELMORA_PROMPT_PICTURES_DIR) + "/" + name;
    image::ByteBuffer bytes;
    image::Image picture;
    EXPECT_TRUE(image::ReadWholeFile(std::wstring(path.begin(), path.end()), bytes)) << path;
    EXPECT_TRUE(image::DecodeBmp(bytes.data(), bytes.size(), picture)) << path;
    return picture;
}

// Turns the codec's colour into the type that kMask and ShapeRectangles use, so that the
// comparisons work on one type.
Rgb PixelOf(const image::Image& picture, int32_t x, int32_t y) {
    const image::Rgb c = picture.Colour(x, y);
    return MakeRgb(c.r, c.g, c.b);
}

}  // namespace

TEST(PromptPictures, TheSkinIsMaskedOnlyAtItsSixCornerPixels) {
    const image::Image skin = ReadPicture("prompt_skin.bmp");
    ASSERT_EQ(skin.Width(), 250);
    ASSERT_EQ(skin.Height(), 110);
    // Row 0 loses two pixels at each end and row 1 loses one; 249 is the last column of a
    // 250-pixel row.
    const std::set<std::pair<int32_t, int32_t>> corners = {{0, 0}, {1, 0}, {0, 1}, {249, 0}, {248, 0}, {249, 1}};
    std::set<std::pair<int32_t, int32_t>> masked;
    for (int32_t y = 0; y < 110; ++y)
        for (int32_t x = 0; x < 250; ++x)
            if (PixelOf(skin, x, y) == kMask) masked.insert({x, y});
    // Comparing whole sets catches a corner left unmasked as well as a stray mask pixel inside the
    // skin, which would become a hole in the window.
    EXPECT_EQ(masked, corners);

    // Rows 27 and 28 pin the border between title band and body, which the prompt's code assumes
    // at kTitleBand, 28.
    struct Probe {
        int32_t x, y;
        Rgb colour;
    } const probes[] = {
        {125, 0, MakeRgb(48, 92, 129)},     {125, 27, MakeRgb(48, 92, 129)},    // the title band's outline
        {0, 10, MakeRgb(48, 92, 129)},      {249, 10, MakeRgb(48, 92, 129)},    //
        {0, 60, MakeRgb(121, 152, 183)},    {249, 60, MakeRgb(121, 152, 183)},  // the body's frame
        {125, 109, MakeRgb(121, 152, 183)}, {125, 28, MakeRgb(255, 255, 255)},  // the body starts white
    };
    for (const Probe& p : probes) EXPECT_EQ(PixelOf(skin, p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(PromptPictures, TheShapeCutFromTheSkinIsExactlyItsUnmaskedPixels) {
    const image::Image skin = ReadPicture("prompt_skin.bmp");
    ASSERT_TRUE(skin.IsValid());
    const auto rectangles =
        ShapeRectangles(skin.Width(), skin.Height(), kMask, [&](int32_t x, int32_t y) { return PixelOf(skin, x, y); });
    // Right and bottom are exclusive. An insert that reports false means that an earlier rectangle
    // already covered the pixel.
    std::set<std::pair<int32_t, int32_t>> covered;
    for (const PixelRect& r : rectangles)
        for (int32_t y = r.top; y < r.bottom; ++y)
            for (int32_t x = r.left; x < r.right; ++x) EXPECT_TRUE(covered.insert({x, y}).second) << "overlap";
    for (int32_t y = 0; y < skin.Height(); ++y)
        for (int32_t x = 0; x < skin.Width(); ++x)
            EXPECT_EQ(covered.count({x, y}) == 1, PixelOf(skin, x, y) != kMask) << x << "," << y;
    // Row 0 covers x 2 to 247, row 1 covers x 1 to 248, and rows 2 to 109 share the full width as
    // one rectangle.
    EXPECT_EQ(rectangles.size(), 3u) << "two short rows over one block";
}

TEST(PromptPictures, TheClosePicturesSitOnTheSkinAndDifferUnderThePointer) {
    const image::Image skin = ReadPicture("prompt_skin.bmp");
    const image::Image normal = ReadPicture("prompt_close.bmp");
    const image::Image hover = ReadPicture("prompt_close_hover.bmp");
    for (const image::Image* picture : {&normal, &hover}) {
        ASSERT_EQ(picture->Width(), 19);
        ASSERT_EQ(picture->Height(), 19);
        EXPECT_EQ(PixelOf(*picture, 9, 9), MakeRgb(255, 255, 255)) << "the cross's middle";
    }
    // The close box is drawn at (224, 4): its normal picture's background is the skin behind it.
    int32_t differing = 0;
    for (int32_t y = 0; y < 19; ++y)
        for (int32_t x = 0; x < 19; ++x) {
            // White pixels belong to the cross; the others must match the skin, or the image would
            // show as a patch on the title band.
            if (PixelOf(normal, x, y) != MakeRgb(255, 255, 255)) {
                EXPECT_EQ(PixelOf(normal, x, y), PixelOf(skin, 224 + x, 4 + y)) << x << "," << y;
            }
            if (PixelOf(normal, x, y) != PixelOf(hover, x, y)) ++differing;
        }
    // Integer division gives 361 / 2 = 180, so at least 181 pixels must differ.
    EXPECT_GT(differing, 19 * 19 / 2) << "the hover picture stands out";
}
