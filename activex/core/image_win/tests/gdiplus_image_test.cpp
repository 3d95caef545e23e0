// The image holder under Wine: loading and saving each format, frames and their GIF delays, mirror,
// single pixels, copies at another size, icons, 32-bit BMP alpha, and every loader refusing bad
// bytes without harm.
#include "activex/core/image_win/gdiplus_image.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "activex/core/image/pixel_formats.h"
#include "activex/core/image/tests/icon_fixtures.h"
#include "activex/core/image_win/tests/gdiplus_test_pictures.h"

using namespace pelmora;
using test::Cut;
using test::Patched;
using test::PatternArgb;

namespace {

// The sides differ so that a swapped width and height, or x and y, cannot pass the comparisons.
constexpr int kWidth = 6;
constexpr int kHeight = 4;

// Gives each test a running GDI+ token and its own pattern_, loaded from a 6 x 4 GDI bitmap. A
// failed ASSERT in SetUp keeps the test body from running, so the bodies can take the picture for
// granted.
class ImageHolder : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(token_->Running());
        // This owner goes at the end of SetUp, so the later reads of pattern_ also show that the
        // holder no longer leans on the GDI handle.
        const UniqueBitmap bitmap = test::PatternBitmap(kWidth, kHeight);
        ASSERT_TRUE(bitmap);
        ASSERT_TRUE(pattern_.LoadPicture_DIBhandle(bitmap.get(), token_, true));
    }

    // Saves pattern_ through a member pointer, without its attributes. It fits the savers whose
    // second argument is that flag; the JPEG and TIFF ones take a quality or a page list there and
    // are called directly.
    std::vector<uint8_t> Encoded(bool (GdiplusImage::*save)(std::vector<uint8_t>&, bool)) {
        std::vector<uint8_t> bytes;
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE((pattern_.*save)(bytes, false));
        return bytes;
    }

    // Compares size and pixels with the formula that made the pattern. A failed ASSERT here leaves
    // only this helper; the calling test goes on.
    static void ExpectPattern(const GdiplusImage& image, bool mirroredHorizontally = false) {
        ASSERT_EQ(image.Width(), kWidth);
        ASSERT_EQ(image.Height(), kHeight);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // With 6 columns, x = 0 of a mirrored picture must show column 5, and x = 5 column
                // 0.
                const int sourceX = mirroredHorizontally ? kWidth - 1 - x : x;
                EXPECT_EQ(image.GetPixel(x, y), PatternArgb(sourceX, y)) << x << "," << y;
            }
        }
    }

    // Declared before pattern_, so it is destroyed after it: the picture releases its GDI+ image
    // while this token is still held.
    std::shared_ptr<GdiplusToken> token_ = GdiplusToken::Start();
    GdiplusImage pattern_;
};

}  // namespace

TEST_F(ImageHolder, BitmapHandleLoadsUprightAsBitmap) {
    EXPECT_EQ(pattern_.ImageType(), kImageTypeBitmap);
    ExpectPattern(pattern_);
}

TEST_F(ImageHolder, LosslessFormatsRoundTripPixelExact) {
    // Only formats that lose nothing belong in this table, as the pixels are compared exactly. The
    // \x89 escape ends by itself because P is not a hex digit, which leaves a head of four bytes.
    const struct {
        const char* name;
        bool (GdiplusImage::*save)(std::vector<uint8_t>&, bool);
        int32_t type;
        std::string head;
    } cases[] = {
        {"PNG", &GdiplusImage::SaveAsPNG, kImageTypePng, "\x89PNG"},
        {"BMP", &GdiplusImage::SaveAsBMP, kImageTypeBitmap, "BM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<uint8_t> bytes = Encoded(c.save);
        // The size is asserted first because the string below is built from iterators that would
        // run past a shorter buffer.
        ASSERT_GE(bytes.size(), c.head.size());
        EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + c.head.size()), c.head);
        GdiplusImage loaded;
        ASSERT_TRUE(loaded.LoadPicture_Stream(bytes, token_, true));
        EXPECT_EQ(loaded.ImageType(), c.type);
        ExpectPattern(loaded);
    }
}

TEST_F(ImageHolder, JpegRoundTripKeepsSizeAndType) {
    std::vector<uint8_t> bytes;
    // JPEG is lossy even at quality 100, so this test compares start bytes, type and size but no
    // pixels.
    ASSERT_TRUE(pattern_.SaveAsJPG(bytes, 100));
    ASSERT_GE(bytes.size(), 3u);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    GdiplusImage loaded;
    ASSERT_TRUE(loaded.LoadPicture_Stream(bytes, token_, true));
    EXPECT_EQ(loaded.ImageType(), kImageTypeJpeg);
    EXPECT_EQ(loaded.Width(), kWidth);
    EXPECT_EQ(loaded.Height(), kHeight);
    // Re-saved in its own format: no kept bytes, so a new JPEG.
    std::vector<uint8_t> again;
    ASSERT_TRUE(loaded.SaveAsOriginalFormat(again));
    EXPECT_EQ(again[0], 0xFF);
}

TEST_F(ImageHolder, JpegQualityIsClampedNotRefused) {
    // GDI+ takes qualities from 0 to 100, so 150 is past its range and must still give a file.
    // Each round starts with an empty vector, so the bytes of an earlier quality cannot pass for a
    // later one's.
    for (int32_t quality : {5, 10, 70, 150}) {
        std::vector<uint8_t> bytes;
        EXPECT_TRUE(pattern_.SaveAsJPG(bytes, quality)) << quality;
        EXPECT_FALSE(bytes.empty()) << quality;
    }
}

TEST_F(ImageHolder, OnePageTiffBecomesAMemoryBitmap) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(pattern_.SaveAsTIFF(bytes));
    GdiplusImage loaded;
    ASSERT_TRUE(loaded.LoadPicture_Stream(bytes, token_, true));
    EXPECT_EQ(loaded.ImageType(), kImageTypeTiff);
    // A TIFF has frame information even with one page, where Count is 1 and not a null pointer.
    ASSERT_NE(loaded.MultiImageInfo(), nullptr);
    EXPECT_EQ(loaded.MultiImageInfo()->Count(), 1);
    ExpectPattern(loaded);
}

TEST_F(ImageHolder, MultiPageTiffSkipsEmptyPagesAndKeepsItsBytes) {
    GdiplusImage empty;
    GdiplusImage second;
    const UniqueBitmap small = test::PatternBitmap(2, 3);
    ASSERT_TRUE(second.LoadPicture_DIBhandle(small.get(), token_, true));
    // The list holds plain pointers, so the three holders must outlive the save. The empty one in
    // the middle is to be left out without failing the save, which makes the third holder page 1
    // of the file.
    const std::vector<GdiplusImage*> pages{&pattern_, &empty, &second};
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(pattern_.SaveAsTIFF(bytes, &pages));

    GdiplusImage loaded;
    ASSERT_TRUE(loaded.LoadPicture_Stream(bytes, token_, true));
    EXPECT_EQ(loaded.ImageType(), kImageTypeTiff);
    ASSERT_NE(loaded.MultiImageInfo(), nullptr);
    ASSERT_EQ(loaded.MultiImageInfo()->Count(), 2);
    ExpectPattern(loaded);
    // The pages differ in size (6 x 4 and 2 x 3), so a move that changed only the index and not
    // the selected page would show in Width and Height.
    loaded.MultiImageInfo()->SetIndex(1);
    EXPECT_EQ(loaded.Width(), 2);
    EXPECT_EQ(loaded.Height(), 3);
    EXPECT_EQ(loaded.GetPixel(1, 2), PatternArgb(1, 2));
    std::vector<uint8_t> original;
    // Page 1 is current here, yet the answer is the whole two-page file byte for byte: the loaded
    // bytes are handed back and the current page is not encoded anew.
    ASSERT_TRUE(loaded.SaveAsOriginalFormat(original));
    EXPECT_EQ(original, bytes);
}

TEST_F(ImageHolder, AnimatedGifFramesDelaysAndKeptBytes) {
    const std::vector<uint8_t> gif = test::AnimatedGif();
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(gif, token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypeGif);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    MultiImage* frames = image.MultiImageInfo();
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->Count(), 2);
    EXPECT_EQ(frames->GifFrameDelay(0), 50);
    EXPECT_EQ(frames->GifFrameDelay(1), 10);  // 0 is shown for the minimum
    EXPECT_EQ(frames->GetGifLoopCount(), 3);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFF0000u);

    // The callback gets the new index, and only after a real move: the three calls below must
    // leave a single 1 in the list.
    std::vector<int32_t> changes;
    frames->OnFrameChanged([&](int32_t index) { changes.push_back(index); });
    frames->SetIndex(1);
    frames->SetIndex(1);  // the current frame: no change
    frames->SetIndex(2);  // past the frames: ignored
    EXPECT_EQ(changes, std::vector<int32_t>{1});
    EXPECT_EQ(frames->Index(), 1);
    // The pixel is read as well as the index, to show that the frame itself was selected and that
    // the ignored index 2 did not disturb it.
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);

    std::vector<uint8_t> original;
    // Saving gives the kept GIF with both frames, even though frame 1 is the current one.
    ASSERT_TRUE(image.SaveAsOriginalFormat(original));
    EXPECT_EQ(original, gif);
}

TEST_F(ImageHolder, FrameMovesWrapAround) {
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(test::AnimatedGif(), token_, true));
    MultiImage* frames = image.MultiImageInfo();
    ASSERT_NE(frames, nullptr);
    // With two frames, stepping back from 0 lands on 1, and stepping on from 1 lands on 0.
    frames->MovePrevious();
    EXPECT_EQ(frames->Index(), 1);
    frames->MoveNext();
    EXPECT_EQ(frames->Index(), 0);
    frames->MoveLast();
    EXPECT_EQ(frames->Index(), 1);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);
}

TEST_F(ImageHolder, MoveFirstAndTheGifDelaysThroughTheFramesOfALoadedGif) {
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(test::AnimatedGif(), token_, true));
    MultiImage* frames = image.MultiImageInfo();
    ASSERT_NE(frames, nullptr);
    // Recording the indices shows both which moves are reported and in what order: the first
    // MoveFirst adds nothing, then MoveLast adds 1 and the second MoveFirst adds 0.
    std::vector<int32_t> changes;
    frames->OnFrameChanged([&](int32_t index) { changes.push_back(index); });
    frames->MoveFirst();  // there already: no change
    frames->MoveLast();
    frames->MoveFirst();
    EXPECT_EQ(changes, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(frames->Index(), 0);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFF0000u);  // the first frame's picture again

    // Delays of 50 and 0 ms, at least the minimum of 10 when read.
    frames->SetGifFrameDelay(1, 200);
    frames->SetGifFrameDelay(0, -1);  // negative: ignored
    frames->SetGifFrameDelay(2, 30);  // past the frames: ignored
    // Frame 0 still answers 50, so the negative delay was dropped and not clamped. An index past
    // the frames reads as 0, below even the minimum.
    EXPECT_EQ(frames->GifFrameDelay(0), 50);
    EXPECT_EQ(frames->GifFrameDelay(1), 200);
    EXPECT_EQ(frames->GifFrameDelay(2), 0);
    // The order of the steps counts, as they share one GIF: 65536 keeps none of its low 16 bits,
    // so the 100 set just before stays. 65537 is 0x10001 and keeps 1; 0x7FFF0030 keeps 0x30, which
    // is 48.
    struct Step {
        int32_t set;
        int32_t minimum;
        int32_t first;
    } const steps[] = {
        {100, 100, 100},    // the minimum is shown for a shorter frame
        {65536, 100, 100},  // low 16 bits 0: ignored
        {65537, 1, 50},     // the low 16 bits kept
        {0x7FFF0030, 48, 50},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.set);
        frames->SetGifMinimumFrameDelay(step.set);
        EXPECT_EQ(frames->GifMinimumFrameDelay(), step.minimum);
        // The minimum acts on reading only. After the minimum of 100 hid the stored 50, a minimum
        // of 1 shows 50 again, so the stored delay was never overwritten. Frame 1 has 200 and
        // stays above each minimum used.
        EXPECT_EQ(frames->GifFrameDelay(0), step.first);
        EXPECT_EQ(frames->GifFrameDelay(1), 200);
    }

    // A TIFF's pages have no delays: reads answer 0 and writes change nothing.
    std::vector<uint8_t> tiff;
    ASSERT_TRUE(pattern_.SaveAsTIFF(tiff));
    GdiplusImage pages;
    ASSERT_TRUE(pages.LoadPicture_Stream(tiff, token_, true));
    MultiImage* pageFrames = pages.MultiImageInfo();
    ASSERT_NE(pageFrames, nullptr);
    pageFrames->SetGifFrameDelay(0, 70);
    pageFrames->SetGifMinimumFrameDelay(70);
    pageFrames->MoveFirst();
    EXPECT_EQ(pageFrames->Index(), 0);
    EXPECT_EQ(pageFrames->GifFrameDelay(0), 0);
    EXPECT_EQ(pageFrames->GifMinimumFrameDelay(), 0);
}

TEST_F(ImageHolder, MirrorIsHeldOnThePictureAndLeftOutOfPlainSaves) {
    // With the value 2, column 0 of the picture shows column 5 of the pattern, and GetPixel sees
    // this at once, without a save or a copy.
    pattern_.SetMirrored(2);  // horizontal
    EXPECT_EQ(pattern_.Mirrored(), 2);
    ExpectPattern(pattern_, true);

    std::vector<uint8_t> plain, mirrored;
    // The flag decides whether the mirror goes into the file. With false the PNG must hold the
    // unturned pattern although the holder is mirrored at that moment; with true it holds what the
    // picture shows.
    ASSERT_TRUE(pattern_.SaveAsPNG(plain, false));
    ASSERT_TRUE(pattern_.SaveAsPNG(mirrored, true));
    ExpectPattern(pattern_, true);  // the holder still carries its mirror
    GdiplusImage fromPlain, fromMirrored;
    ASSERT_TRUE(fromPlain.LoadPicture_Stream(plain, token_, true));
    ASSERT_TRUE(fromMirrored.LoadPicture_Stream(mirrored, token_, true));
    ExpectPattern(fromPlain);
    ExpectPattern(fromMirrored, true);

    // The setting is a state and not a further flip: 0 brings back the unmirrored picture whatever
    // was set before.
    pattern_.SetMirrored(0);
    ExpectPattern(pattern_);
}

TEST_F(ImageHolder, LoadWithoutClearingAttributesKeepsTheMirror) {
    pattern_.SetMirrored(2);
    std::vector<uint8_t> png;
    // The PNG comes from a second holder that was never mirrored, so a mirror seen after loading
    // it can only come from the setting pattern_ kept.
    GdiplusImage plain;
    const UniqueBitmap bitmap = test::PatternBitmap(kWidth, kHeight);
    ASSERT_TRUE(plain.LoadPicture_DIBhandle(bitmap.get(), token_, true));
    ASSERT_TRUE(plain.SaveAsPNG(png));
    // The last argument chooses between keeping and clearing the settings. With false the old
    // mirror is applied to the newly loaded picture; with true, further down, it goes back to 0
    // and the pixels appear as stored.
    ASSERT_TRUE(pattern_.LoadPicture_Stream(png, token_, false));
    EXPECT_EQ(pattern_.Mirrored(), 2);
    ExpectPattern(pattern_, true);
    ASSERT_TRUE(pattern_.LoadPicture_Stream(png, token_, true));
    EXPECT_EQ(pattern_.Mirrored(), 0);
    ExpectPattern(pattern_);
}

TEST_F(ImageHolder, SetPixelChangesOnePixelInsideThePicture) {
    // Holds a position and whether SetPixel must accept it. The accepted ones include two opposite
    // corners; the refused ones lie one step outside each of the four sides.
    struct Case {
        int32_t x, y;
        bool set;
    } const cases[] = {
        {0, 0, true},       {kWidth - 1, kHeight - 1, true},
        {2, 1, true},       {-1, 0, false},
        {kWidth, 0, false}, {0, kHeight, false},
        {0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        // A new picture for each case, so that a pixel set in an earlier case cannot disturb the
        // full comparison below.
        GdiplusImage image;
        const UniqueBitmap bitmap = test::PatternBitmap(kWidth, kHeight);
        ASSERT_TRUE(image.LoadPicture_DIBhandle(bitmap.get(), token_, true));
        EXPECT_EQ(image.SetPixel(c.x, c.y, 0xFF123456u), c.set);
        // All 24 pixels are read again, also after a refusal, so a write that landed on the wrong
        // pixel is found too.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool changed = c.set && x == c.x && y == c.y;
                EXPECT_EQ(image.GetPixel(x, y), changed ? 0xFF123456u : PatternArgb(x, y)) << x << "," << y;
            }
        }
    }
    GdiplusImage empty;
    EXPECT_FALSE(empty.SetPixel(0, 0, 0xFF123456u));
}

TEST_F(ImageHolder, CopyAtAnotherSizeIsABitmap) {
    GdiplusImage copy;
    ASSERT_TRUE(pattern_.CloneImage(copy, 3, 2, true));
    EXPECT_EQ(copy.ImageType(), kImageTypeBitmap);
    EXPECT_EQ(copy.Width(), 3);
    EXPECT_EQ(copy.Height(), 2);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(copy.SaveAsOriginalFormat(bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 2), "BM");
}

TEST_F(ImageHolder, CopyAtItsOwnSizeKeepsTheFormat) {
    GdiplusImage png;
    ASSERT_TRUE(png.LoadPicture_Stream(Encoded(&GdiplusImage::SaveAsPNG), token_, true));
    GdiplusImage copy;
    // A size of 0 x 0 asks for the picture's own size, and such a copy stays a PNG.
    ASSERT_TRUE(png.CloneImage(copy, 0, 0, true));
    EXPECT_EQ(copy.ImageType(), kImageTypePng);
    ExpectPattern(copy);

    GdiplusImage gif;
    ASSERT_TRUE(gif.LoadPicture_Stream(test::AnimatedGif(), token_, true));
    GdiplusImage gifCopy;
    // Giving the GIF's own size of 3 x 2 counts as no resize, just as 0 x 0 does, so the copy is
    // still a GIF.
    ASSERT_TRUE(gif.CloneImage(gifCopy, 3, 2, false));
    EXPECT_EQ(gifCopy.ImageType(), kImageTypeGif);
    GdiplusImage resizedGif;
    // Twice the size has to be drawn, and a drawn copy is a bitmap whatever the source was.
    ASSERT_TRUE(gif.CloneImage(resizedGif, 6, 4, false));
    EXPECT_EQ(resizedGif.ImageType(), kImageTypeBitmap);
}

TEST_F(ImageHolder, CopyRefusesSizesPastTheLimit) {
    GdiplusImage copy;
    // Both sizes would mislead a careless check. Four bytes a pixel at the first size is more than
    // a signed 64-bit number holds, and 100000 * 100000 is 10000000000, which wraps to the
    // harmless-looking 1410065408 in 32 bits.
    EXPECT_FALSE(pattern_.CloneImage(copy, 0x7FFFFFFF, 0x7FFFFFFF, false));
    EXPECT_FALSE(pattern_.CloneImage(copy, 100000, 100000, false));
    // A refused copy leaves the target holder empty, with no half-made image in it.
    EXPECT_EQ(copy.Handle(), nullptr);
    GdiplusImage empty;
    EXPECT_FALSE(empty.CloneImage(copy, 3, 2, false));
}

TEST_F(ImageHolder, EmptyHolderSavesNothing) {
    GdiplusImage empty;
    // The vector starts with known bytes, so the last check can tell a failed save that leaves its
    // output alone from one that clears it.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(empty.SaveAsBMP(bytes));
    EXPECT_FALSE(empty.SaveAsJPG(bytes));
    EXPECT_FALSE(empty.SaveAsPNG(bytes));
    EXPECT_FALSE(empty.SaveAsTIFF(bytes));
    EXPECT_FALSE(empty.SaveAsOriginalFormat(bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(ImageHolder, ClearTwiceAndReleaseAfterTheTokenHolderLetGo) {
    pattern_.Clear();
    // The second call finds nothing left to release and must do no harm. Afterwards the getters
    // answer null, 0 and kImageTypeNone.
    pattern_.Clear();
    EXPECT_EQ(pattern_.Handle(), nullptr);
    EXPECT_EQ(pattern_.Width(), 0);
    EXPECT_EQ(pattern_.ImageType(), kImageTypeNone);
    // The holder keeps GDI+ running on its own.
    GdiplusImage image;
    {
        auto token = GdiplusToken::Start();
        ASSERT_TRUE(image.LoadPicture_Stream(test::AnimatedGif(), token, true));
    }
    EXPECT_EQ(image.Width(), 3);
}

TEST_F(ImageHolder, IconEntriesDecodeUprightAndSwitchByIndex) {
    // Entry 0: 16 x 16 of 4 bits, the top row (stored last) in colour 1, the rest colour 0, and
    // the mask making the bottom row transparent. Entry 1: a 32 x 32 PNG.
    std::vector<uint8_t> table(16 * 4, 0);
    // A colour takes four bytes in the order blue, green, red, unused, so colour 1 starts at byte
    // 4 and its red is byte 6.
    table[4 + 2] = 0xFF;  // colour 1 red
    table[0] = 0xFF;      // colour 0 blue
    // At 4 bits a pixel, 16 pixels need 8 bytes, already a multiple of 4, so the rows have no
    // padding.
    std::vector<uint8_t> rows = test::Rows(16, 8, 0x00);
    // Rows are stored bottom first, so stored row 15 is the top one. A byte holds two pixels, and
    // 0x11 gives both of them colour 1.
    for (int i = 0; i < 8; ++i) rows[15 * 8 + i] = 0x11;
    // The mask has one bit a pixel: 2 bytes of bits, padded to 4 a row. Its first stored row is
    // the bottom of the picture, and set bits mean transparent.
    std::vector<uint8_t> mask = test::Rows(16, 4, 0x00);
    for (int i = 0; i < 2; ++i) mask[i] = 0xFF;
    GdiplusImage big;
    const UniqueBitmap bitmap = test::PatternBitmap(32, 32);
    ASSERT_TRUE(big.LoadPicture_DIBhandle(bitmap.get(), token_, true));
    std::vector<uint8_t> png;
    ASSERT_TRUE(big.SaveAsPNG(png));
    const std::vector<uint8_t> icon = test::IconFile(1, {test::BitmapEntry(16, 16, 4, table, rows, mask), png});

    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(icon, token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypeIcon);
    // The format is the one stored in the icon entry. The decoded picture still carries alpha from
    // the mask, as the transparent bottom row below shows.
    EXPECT_EQ(image.ColorFormat(), gdip_format::k4bppIndexed);
    EXPECT_EQ(image.Width(), 16);
    EXPECT_EQ(image.Height(), 16);
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFF0000u);  // top row red, opaque
    EXPECT_EQ(image.GetPixel(3, 8), 0xFF0000FFu);  // blue, opaque
    // Only the alpha is compared; what colour lies under a transparent pixel is left open.
    EXPECT_EQ(image.GetPixel(3, 15) >> 24, 0u);    // bottom row transparent
    ASSERT_NE(image.MultiImageInfo(), nullptr);
    EXPECT_EQ(image.MultiImageInfo()->Count(), 2);

    // Type, format and size belong to the current entry, so they all change with the index. The
    // flag for a PNG entry is added to the icon type, so code comparing with kImageTypeIcon alone
    // would miss this entry.
    image.MultiImageInfo()->SetIndex(1);
    EXPECT_EQ(image.ImageType(), kImageTypeIcon | kImageTypePngEntryFlag);
    EXPECT_EQ(image.ColorFormat(), gdip_format::k32bppArgb);
    EXPECT_EQ(image.Width(), 32);
    EXPECT_EQ(image.GetPixel(5, 7), PatternArgb(5, 7));  // upright
    std::vector<uint8_t> original;
    // Both entries come back in the original file, not just the PNG that is current.
    ASSERT_TRUE(image.SaveAsOriginalFormat(original));
    EXPECT_EQ(original, icon);

    GdiplusImage cursor;
    // The first argument of IconFile is the file's type number: 1 made an icon above, 2 makes a
    // cursor. The PNG entry is the same, so only the base type differs.
    ASSERT_TRUE(cursor.LoadPicture_Stream(test::IconFile(2, {png}), token_, true));
    EXPECT_EQ(cursor.ImageType(), kImageTypeCursor | kImageTypePngEntryFlag);
}

TEST_F(ImageHolder, ThirtyTwoBitBmpAlphaDecidesTheFormat) {
    // Alpha that is all 0 or all 255 says nothing and is dropped. In premultiplied pixels no
    // channel can exceed its alpha: 100, 50 and 128 fit under 128, but the red of 200 in the last
    // case does not, so that file must be read as straight alpha.
    const struct {
        const char* name;
        std::vector<uint8_t> pixel;  // blue, green, red, alpha of every pixel but the last
        std::vector<uint8_t> last;
        int32_t format;
    } cases[] = {
        {"AllClear", {10, 20, 30, 0}, {10, 20, 30, 0}, gdip_format::k32bppRgb},
        {"AllOpaque", {10, 20, 30, 255}, {10, 20, 30, 255}, gdip_format::k32bppRgb},
        {"Premultiplied", {100, 50, 128, 128}, {0, 0, 0, 128}, gdip_format::k32bppPargb},
        {"Straight", {100, 50, 128, 128}, {0, 0, 200, 128}, gdip_format::k32bppArgb},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> pixels;
        // Five equal pixels and a different last one fill the 3 x 2 picture. "Premultiplied" and
        // "Straight" differ only in that last pixel, so a loader that stopped looking early would
        // mix them up.
        for (int i = 0; i < 5; ++i) pixels.insert(pixels.end(), c.pixel.begin(), c.pixel.end());
        pixels.insert(pixels.end(), c.last.begin(), c.last.end());
        GdiplusImage image;
        ASSERT_TRUE(image.LoadPicture_Stream(test::Bmp32(3, 2, pixels), token_, true));
        EXPECT_EQ(image.ImageType(), kImageTypeBitmap);
        EXPECT_EQ(image.ColorFormat(), c.format);
        EXPECT_EQ(image.Width(), 3);
        EXPECT_EQ(image.Height(), 2);
    }
}

namespace {

// Four pixels, top row first, as ARGB; every channel 0 or 255, so any mask width keeps them exact.
const uint32_t kLayoutColours[2][2] = {{0xFFFF0000u, 0xFF00FF00u}, {0xFF0000FFu, 0xFFFFFFFFu}};

// One channel (0-255) placed in the bits of `mask`.
uint32_t InMask(uint32_t channel, uint32_t mask) {
    // Without this the loop below would find no set bit to stop at.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    // The mask's largest value, provided its bits are contiguous. For 0x1FFC00 the shift is 10 and
    // this is 0x7FF, or 2047.
    const uint32_t top = mask >> shift;
    // Scales 0-255 to the mask's range, with 127 added to round to the nearest: (255 * 2047 + 127)
    // / 255 is 2047, so full stays full. The product fits 32 bits for masks of up to 24 bits.
    return ((channel * top + 127) / 255) << shift;
}

// The colours stored through the masks (red, green, blue, alpha), rows bottom-up.
std::vector<uint8_t> MaskedRows(const std::vector<uint32_t>& masks) {
    std::vector<uint8_t> rows;
    // Row 1 goes first because the file stores the bottom row first.
    for (int y = 1; y >= 0; --y) {
        for (int x = 0; x < 2; ++x) {
            const uint32_t argb = kLayoutColours[y][x];
            uint32_t value = 0;
            // With three masks the alpha is not written at all, and the bits outside the masks
            // stay 0.
            for (int c = 0; c < 4 && c < static_cast<int>(masks.size()); ++c) {
                // The masks come as red, green, blue, alpha, while ARGB holds these at bits 16, 8,
                // 0 and 24.
                const int shift = c == 3 ? 24 : 16 - 8 * c;
                value |= InMask((argb >> shift) & 0xFF, masks[c]);
            }
            // Lowest byte first, as BMP files store their 32-bit pixels.
            for (int b = 0; b < 4; ++b) rows.push_back(static_cast<uint8_t>(value >> (8 * b)));
        }
    }
    return rows;
}

}  // namespace

// 32-bit BMP files in each header layout: plain pixels with alpha after a gap the file header
// steps over, and files whose colour masks put the channels elsewhere (which only the platform
// decoder reads). Each picture shows its own colours, or is refused; never other ones.
TEST_F(ImageHolder, ThirtyTwoBitBmpLayoutsShowTheirOwnColours) {
    // Plain pixels (blue, green, red, alpha) with one half-transparent red: the alpha loader's.
    std::vector<uint8_t> plain = MaskedRows({0xFF0000, 0xFF00, 0xFF, 0xFF000000u});
    // A stored row is 2 * 4 = 8 bytes, so byte 8 starts the second one, and 3 more bytes lead to
    // its alpha.
    plain[8 + 3] = 128;  // the top-left pixel (first of the second stored row)
    test::Bmp32Layout gap;
    // A loader that took the pixels from right behind the header, and not from the offset in the
    // file header, would read these 12 bytes as three pixels and show shifted colours.
    gap.gap = 12;
    {
        GdiplusImage image;
        ASSERT_TRUE(image.LoadPicture_Stream(test::Bmp32File(2, 2, plain, gap), token_, true));
        // The red of 255 is above its alpha of 128, so the pixels cannot be premultiplied.
        // GetPixel must then give the red back unscaled, as 0x80FF0000.
        EXPECT_EQ(image.ColorFormat(), gdip_format::k32bppArgb);
        EXPECT_EQ(image.GetPixel(0, 0), 0x80FF0000u);
        EXPECT_EQ(image.GetPixel(1, 0), kLayoutColours[0][1]);
        EXPECT_EQ(image.GetPixel(0, 1), kLayoutColours[1][0]);
        EXPECT_EQ(image.GetPixel(1, 1), kLayoutColours[1][1]);
    }
    // Masks in the order x, blue, green, red are left out: Wine's decoder ends the process on them.
    const struct {
        // The second layout gives red and green 11 bits each and blue 10, so no channel fills a
        // byte of its own. The third puts red in the top byte and alpha in the lowest.
        const char* name;
        test::Bmp32Layout layout;
        bool platformReadsIt;  // Wine's decoder takes these masks; it refuses the others
    } cases[] = {
        {"BitfieldsAfterTheHeader", {40, 3, {0xFF0000, 0xFF00, 0xFF}, 0}, true},
        {"Bitfields111110", {40, 3, {0xFFE00000u, 0x1FFC00, 0x3FF}, 0}, false},
        {"RgbaInAV5Header", {124, 3, {0xFF000000u, 0xFF0000, 0xFF00, 0xFF}, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GdiplusImage image;
        const bool loaded =
            image.LoadPicture_Stream(test::Bmp32File(2, 2, MaskedRows(c.layout.masks), c.layout), token_, true);
        // Only a layout marked as readable has to load. The others may be refused, but a platform
        // that does decode them is held to the same colour checks below.
        if (c.platformReadsIt) {
            EXPECT_TRUE(loaded);
        }
        if (!loaded) continue;
        EXPECT_EQ(image.Width(), 2);
        EXPECT_EQ(image.Height(), 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) {
                // Without an alpha mask the pixels are opaque whatever the unused bits hold.
                EXPECT_EQ(image.GetPixel(x, y) | 0xFF000000u, kLayoutColours[y][x]) << x << "," << y;
            }
        }
    }
}

namespace {

// The JPEG's frame header made to claim 65535 x 65535 pixels.
std::vector<uint8_t> WithHugeJpegFrame(std::vector<uint8_t> jpeg) {
    // The search starts behind the two-byte start marker. The limit of i + 9 keeps the bytes
    // written below inside the vector.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] >= 0xC0 && jpeg[i + 1] <= 0xC2) {
            // Marker (2 bytes), length (2) and precision (1) come before the height and width,
            // which are bytes 5 to 8. If no frame header is found the JPEG stays loadable, and the
            // test that expects a refusal fails.
            for (size_t k = 5; k < 9; ++k) jpeg[i + k] = 0xFF;
            break;
        }
    }
    return jpeg;
}

// A little-endian TIFF's width and length made to claim 65535 (SHORT) or 65536 (LONG) each.
std::vector<uint8_t> WithHugeTiffSize(std::vector<uint8_t> tiff) {
    const auto le16 = [&](size_t at) { return static_cast<size_t>(tiff[at] | (tiff[at + 1] << 8)); };
    // Bytes 4 to 7 of a TIFF hold the offset of its first directory, put together here from two
    // 16-bit halves.
    const size_t directory = le16(4) | (le16(6) << 16);
    const size_t count = le16(directory);
    for (size_t i = 0; i < count; ++i) {
        // The directory starts with a two-byte count, followed by entries of 12 bytes: tag at 0,
        // type at 2, count at 4 and value at 8.
        const size_t entry = directory + 2 + 12 * i;
        const size_t tag = le16(entry);
        // Tag 256 is the width and 257 the length; the other entries stay valid, so a refusal can
        // only come from the size.
        if (tag != 256 && tag != 257) continue;
        // Type 3 is SHORT. Its value fills just two of the four value bytes, so the replacement
        // below has to match the entry's own width.
        const bool isShort = le16(entry + 2) == 3;
        const std::vector<uint8_t> value =
            isShort ? std::vector<uint8_t>{0xFF, 0xFF} : std::vector<uint8_t>{0, 0, 1, 0};
        std::copy(value.begin(), value.end(), tiff.begin() + static_cast<ptrdiff_t>(entry + 8));
    }
    return tiff;
}

}  // namespace

namespace {

// The pattern as an OS/2 1.x BMP file: a 12-byte info header with 16-bit width and height, rows
// bottom-up; at 8 bits a table of 256 three-byte colours (blue, green, red), each pixel its own.
std::vector<uint8_t> Os2Bitmap(uint16_t bitCount) {
    const bool indexed = bitCount == 8;
    const uint32_t tableSize = indexed ? 256 * 3 : 0;
    // Rows are padded to a multiple of 4 bytes: 6 pixels take 18 bytes at 24 bits and become 20;
    // at 8 bits they take 6 and become 8.
    const uint32_t stride = (kWidth * (bitCount / 8) + 3) & ~3u;
    // The file header (14 bytes), the info header (12) and the table come first, so the pixels
    // start at 26 for 24 bits and at 794 for 8 bits.
    const uint32_t pixelOffset = 14 + 12 + tableSize;
    std::vector<uint8_t> out{'B', 'M'};
    test::PutLe32(out, pixelOffset + stride * kHeight);
    test::PutLe32(out, 0);
    test::PutLe32(out, pixelOffset);
    test::PutLe32(out, 12);
    // Width and height are 16 bits each here. A reader that expected the larger header would take
    // both together as one width, 4 * 65536 + 6 = 262150.
    test::PutLe16(out, kWidth);
    test::PutLe16(out, kHeight);
    test::PutLe16(out, 1);
    test::PutLe16(out, bitCount);
    const auto putColour = [&](uint32_t argb) {
        out.push_back(static_cast<uint8_t>(argb));
        out.push_back(static_cast<uint8_t>(argb >> 8));
        out.push_back(static_cast<uint8_t>(argb >> 16));
    };
    if (indexed) {
        // The first 24 colours are the pattern's pixels in reading order: colour 10 is column 4 of
        // row 1. This matches the index y * kWidth + x written below; the unused colours are
        // black.
        for (int i = 0; i < 256; ++i) putColour(i < kWidth * kHeight ? PatternArgb(i % kWidth, i / kWidth) : 0);
    }
    for (int y = kHeight - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < kWidth; ++x) {
            if (indexed)
                out.push_back(static_cast<uint8_t>(y * kWidth + x));
            else
                putColour(PatternArgb(x, y));
        }
        // Fills the row up to its stride with zeros, measured from where this row began.
        out.resize(rowStart + stride, 0);
    }
    return out;
}

}  // namespace

TEST_F(ImageHolder, Os2BitmapsLoadAtTheirOwnSize) {
    for (const uint16_t bitCount : {8, 24}) {
        SCOPED_TRACE(bitCount);
        GdiplusImage loaded;
        ASSERT_TRUE(loaded.LoadPicture_Stream(Os2Bitmap(bitCount), token_, true));
        EXPECT_EQ(loaded.ImageType(), kImageTypeBitmap);
        ExpectPattern(loaded);
    }
}

TEST_F(ImageHolder, EveryLoaderRefusesBadBytesAndKeepsThePicture) {
    // The bad files start as files the holder itself encoded or the fixtures built, and most are
    // then damaged in one place, so that the refusal comes from that damage.
    const std::vector<uint8_t> png = Encoded(&GdiplusImage::SaveAsPNG);
    const std::vector<uint8_t> bmp = Encoded(&GdiplusImage::SaveAsBMP);
    std::vector<uint8_t> jpeg, tiff;
    ASSERT_TRUE(pattern_.SaveAsJPG(jpeg));
    ASSERT_TRUE(pattern_.SaveAsTIFF(tiff));
    const std::vector<uint8_t> gif = test::AnimatedGif();
    // At 24 bits, 2 pixels take 6 bytes and are padded to 8 a row; the mask rows take 4.
    const std::vector<uint8_t> icon =
        test::IconFile(1, {test::BitmapEntry(2, 2, 24, {}, test::Rows(2, 8, 0), test::Rows(2, 4, 0))});
    const std::vector<uint8_t> bmp32 = test::Bmp32(2, 2, std::vector<uint8_t>(16, 0x80));
    // 0x7FFFFFFF with the lowest byte first: the largest positive 32-bit number, so multiplying it
    // by a pixel size overflows.
    const std::vector<uint8_t> huge{0xFF, 0xFF, 0xFF, 0x7F};
    // The patched offsets are the size fields: 16 in a PNG (highest byte first), 18 and 22 in a
    // BMP, 6 in a GIF. In an icon the 6-byte header and one 16-byte entry come before the bitmap
    // header, whose width is 4 bytes in; byte 6 + 12 is the entry's offset to its data.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"Empty", {}},
        {"PngTruncated", Cut(png, png.size() / 2)},
        {"PngWrongMagic", Patched(png, 1, {'X'})},
        {"PngHugeHeader", Patched(png, 16, {0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF})},
        {"JpegTruncated", Cut(jpeg, 20)},
        {"JpegWrongMagic", Patched(jpeg, 0, {0x00})},
        {"JpegHugeHeader", WithHugeJpegFrame(jpeg)},
        {"BmpTruncated", Cut(bmp, 30)},
        {"BmpWrongMagic", Patched(bmp, 0, {'X'})},
        {"BmpHugeHeader", Patched(bmp, 18, {0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F})},
        {"Bmp32Truncated", Cut(bmp32, 60)},
        {"Bmp32HugeHeader", Patched(Patched(bmp32, 18, huge), 22, huge)},
        {"TiffTruncated", Cut(tiff, 8)},
        {"TiffWrongMagic", Patched(tiff, 0, {'X', 'X'})},
        {"TiffHugeHeader", WithHugeTiffSize(tiff)},
        {"GifTruncated", Cut(gif, 12)},
        {"GifWrongMagic", Patched(gif, 0, {'X'})},
        {"GifHugeHeader", Patched(gif, 6, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"IconTruncated", Cut(icon, icon.size() - 10)},
        {"IconHugeHeader", Patched(icon, 6 + 16 + 4, {0xFF, 0xFF, 0x00, 0x00})},
        {"IconHugeOffset", Patched(icon, 6 + 12, {0xFF, 0xFF, 0xFF, 0xFF})},
        {"ZeroBytes", std::vector<uint8_t>(64, 0)},
        {"FiveBytes", {1, 2, 3, 4, 5}},
    };
    // The cases share one pattern_, so a load that dropped the old picture before checking the new
    // bytes would fail here at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(pattern_.LoadPicture_Stream(c.bytes, token_, true));
        EXPECT_EQ(pattern_.ImageType(), kImageTypeBitmap);
        ExpectPattern(pattern_);
    }
}

TEST_F(ImageHolder, FileLoaderReadsFilesAndRefusesMissingOrEmptyOnes) {
    wchar_t temp[MAX_PATH];
    ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
    // GetTempPathW ends its answer with a backslash, so file names can be appended directly.
    const std::wstring folder = temp;
    const std::wstring png = folder + L"picture.png";
    const std::wstring empty = folder + L"empty.png";
    const std::vector<uint8_t> bytes = Encoded(&GdiplusImage::SaveAsPNG);
    {
        // The sharing mode is 0, so nobody else can open the file while this handle lives. The
        // block ends before the loads for that reason. CREATE_ALWAYS replaces a file left by an
        // earlier run.
        const UniqueFile file(CreateFileW(png.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(file);
        DWORD written = 0;
        ASSERT_TRUE(WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        const UniqueFile none(CreateFileW(empty.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        ASSERT_TRUE(none);
    }
    GdiplusImage image;
    EXPECT_FALSE(image.LoadPicture_FileName(folder + L"missing.png", token_, true));
    EXPECT_FALSE(image.LoadPicture_FileName(empty, token_, true));
    ASSERT_TRUE(image.LoadPicture_FileName(png, token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypePng);
    ExpectPattern(image);
}

// A plain TEST without the fixture, as the point is a load that gets no token: valid GIF bytes are
// refused and no image is held.
TEST(ImageHolderToken, LoadsNeedARunningToken) {
    GdiplusImage image;
    const std::vector<uint8_t> gif = test::AnimatedGif();
    EXPECT_FALSE(image.LoadPicture_Stream(gif, nullptr, true));
    EXPECT_EQ(image.Handle(), nullptr);
}

TEST_F(ImageHolder, AttributeSettingsBuildOneAttributesObject) {
    // The attributes object exists only while a setting asks for it, so a fresh picture has none
    // and code drawing with the handle must expect null.
    EXPECT_EQ(pattern_.ImageAttributesHandle(), nullptr);
    pattern_.SetGrayScale(2);
    EXPECT_EQ(pattern_.GrayScale(), 2);
    EXPECT_NE(pattern_.ImageAttributesHandle(), nullptr);
    ExpectPattern(pattern_);   // attributes act when drawing, never on the pixels
    // Values out of range leave the setting as it was and are not clamped: 2 stays after both
    // calls.
    pattern_.SetGrayScale(9);  // out of range: ignored
    pattern_.SetGrayScale(-1);
    EXPECT_EQ(pattern_.GrayScale(), 2);
    pattern_.SetGrayScale(0);
    EXPECT_EQ(pattern_.ImageAttributesHandle(), nullptr);

    pattern_.SetGlobalLightnessPct(150);  // ignored
    EXPECT_EQ(pattern_.GlobalLightnessPct(), 0);
    pattern_.SetGlobalLightnessPct(-30);
    EXPECT_NE(pattern_.ImageAttributesHandle(), nullptr);
    // Lightness goes back to 0 and the transparency of 101 is refused, so nothing is in force and
    // the object must be gone again.
    pattern_.SetGlobalLightnessPct(0);
    pattern_.SetGlobalTransparencyPct(101);  // ignored
    EXPECT_EQ(pattern_.ImageAttributesHandle(), nullptr);
    pattern_.SetExtraTransparentColor(0xFF000064u);
    EXPECT_NE(pattern_.ImageAttributesHandle(), nullptr);
    // Several settings are in force together with the mirror, so the reset has to clear each of
    // them and not just the last one set.
    pattern_.SetGlobalTransparencyPct(40);
    pattern_.SetMirrored(3);
    pattern_.ResetImageAttributes();
    EXPECT_EQ(pattern_.ImageAttributesHandle(), nullptr);
    EXPECT_EQ(pattern_.GlobalTransparencyPct(), 0);
    EXPECT_EQ(pattern_.ExtraTransparentColor(), 0u);
    EXPECT_EQ(pattern_.Mirrored(), 0);
    ExpectPattern(pattern_);  // the mirror was taken off the picture
}

TEST_F(ImageHolder, SettingsWithoutAPictureWaitForTheNextRebuild) {
    GdiplusImage empty;
    // The value is kept although no attributes object can be made yet; the getter answers it while
    // the handle stays null.
    empty.SetGrayScale(1);
    EXPECT_EQ(empty.GrayScale(), 1);
    EXPECT_EQ(empty.ImageAttributesHandle(), nullptr);
}

TEST_F(ImageHolder, MultiFrameGifWithAttributesShowsAWorkingCopyOfTheCurrentFrame) {
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(test::AnimatedGif(), token_, true));
    // Remembered to tell the loaded GIF's own image from the working copy that takes its place in
    // Handle.
    Gdiplus::GpImage* frames = image.Handle();
    image.SetGrayScale(1);
    ASSERT_NE(image.ImageAttributesHandle(), nullptr);
    EXPECT_NE(image.Handle(), frames);  // the working copy
    EXPECT_EQ(image.GetPixel(0, 0), 0xFFFF0000u);
    image.MultiImageInfo()->SetIndex(1);
    // The working copy has to be made again on a frame change, or the red of frame 0 would still
    // be here. The pixel is blue and not grey, as grey scale acts only when drawing.
    EXPECT_EQ(image.GetPixel(0, 0), 0xFF0000FFu);
    image.SetMirrored(2);
    // The frame is 3 wide, so the mirror moves the blue pixel from column 0 to column 2.
    EXPECT_EQ(image.GetPixel(2, 0), 0xFF0000FFu);
    EXPECT_EQ(image.GetPixel(0, 1), 0xFF00FF00u);  // the green corner, mirrored
    image.SetGrayScale(0);
    image.SetMirrored(0);
    EXPECT_EQ(image.Handle(), frames);  // neither in force: back to the frames themselves
}

TEST_F(ImageHolder, ScaledSizesFitTheBox) {
    int32_t width = -1, height = -1;
    // 6 x 4 into a 3 x 3 box: the width allows a scale of 3 / 6 and the height 3 / 4, so the
    // smaller, one half, gives 3 x 2.
    ASSERT_TRUE(pattern_.GetScaledImageSizes(3, 3, width, height, false));
    EXPECT_EQ(width, 3);
    EXPECT_EQ(height, 2);
    // The last argument allows enlarging. Without it a bigger box leaves 6 x 4; with it the scale
    // is 60 / 6 = 10, giving 60 x 40.
    ASSERT_TRUE(pattern_.GetScaledImageSizes(60, 60, width, height, false));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    ASSERT_TRUE(pattern_.GetScaledImageSizes(60, 60, width, height, true));
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 40);
    GdiplusImage empty;
    // Known values show that a refusal leaves the caller's sizes alone.
    width = height = 7;
    EXPECT_FALSE(empty.GetScaledImageSizes(60, 60, width, height, true));
    EXPECT_EQ(width, 7);
}

TEST_F(ImageHolder, LockedPixelsReadAndWrite) {
    // Format and sizes go in as wishes and come back as what was locked, so the same variables are
    // handed to the unlock.
    int32_t format = gdip_format::k32bppArgb, width = 2, height = 1, stride = 0;
    auto* row = static_cast<uint32_t*>(pattern_.LockImageBits(Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeWrite,
                                                              format, 1, 2, width, height, stride));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(format, gdip_format::k32bppArgb);
    EXPECT_EQ(width, 2);
    // Two pixels of 4 bytes need at least 8 bytes a row; the stride may be larger, so rows must be
    // stepped by it and not by the width.
    EXPECT_GE(stride, 8);
    EXPECT_EQ(row[0], PatternArgb(1, 2));
    // The lock starts at (1, 2), so row[1] is pixel (2, 2). The change is checked only after the
    // unlock, which ends the access to this memory.
    row[1] = 0xFF123456u;
    ASSERT_TRUE(pattern_.UnLockImageBits(format, width, height, stride, row));
    EXPECT_EQ(pattern_.GetPixel(2, 2), 0xFF123456u);
    // Outside the picture: refused, arguments untouched.
    width = 50;
    EXPECT_EQ(pattern_.LockImageBits(Gdiplus::ImageLockModeRead, format, 0, 0, width, height, stride), nullptr);
    EXPECT_EQ(width, 50);
}

namespace {

// Colour channels within `tolerance` of each other's (alpha ignored).
bool Near(uint32_t actual, uint32_t expected, int tolerance = 12) {
    // The shifts 0, 8 and 16 take blue, green and red; the loop ends before the alpha at 24.
    for (int shift = 0; shift < 24; shift += 8) {
        // Made signed before subtracting, since an unsigned difference below 0 would wrap to a
        // huge number.
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        if (std::abs(a - e) > tolerance) return false;
    }
    return true;
}

}  // namespace

TEST_F(ImageHolder, TurnedCopyIsCroppedToWhatThePictureCovers) {
    pattern_.SetRotation(180);
    GdiplusImage turned;
    // A size of 0 x 0 keeps the format only when nothing has to be drawn; a half turn does, so the
    // result is a bitmap.
    ASSERT_TRUE(pattern_.CloneImage(turned, 0, 0, true));
    EXPECT_EQ(turned.ImageType(), kImageTypeBitmap);
    // The crop keeps what the turned picture covers: its own size, or a pixel less where the
    // platform leaves the half-covered edge pixels clear.
    EXPECT_GE(turned.Width(), kWidth - 1);
    EXPECT_LE(turned.Width(), kWidth);
    EXPECT_GE(turned.Height(), kHeight - 1);
    EXPECT_LE(turned.Height(), kHeight);
    // Upside down: red grows with x and green with y in the picture, so both fall in the copy.
    const uint32_t topLeft = turned.GetPixel(0, 0);
    const uint32_t bottomRight = turned.GetPixel(turned.Width() - 1, turned.Height() - 1);
    // The margin of 80 asks for a clear fall across the copy, which an unturned picture could not
    // show, without fixing exact colours at edges the drawing may blend.
    EXPECT_GT((topLeft >> 16) & 0xFF, ((bottomRight >> 16) & 0xFF) + 80) << std::hex << topLeft << " " << bottomRight;
    EXPECT_GT((topLeft >> 8) & 0xFF, ((bottomRight >> 8) & 0xFF) + 80) << std::hex << topLeft << " " << bottomRight;
    // A quarter turn (450 is 90) stands the picture up; without attributes nothing turns.
    pattern_.SetRotation(450);
    // The copy goes into a holder that already has a picture and replaces it. Turned by 90
    // degrees, the wide 6 x 4 picture becomes taller than wide.
    ASSERT_TRUE(pattern_.CloneImage(turned, 0, 0, true));
    EXPECT_LT(turned.Width(), turned.Height());
    ASSERT_TRUE(pattern_.CloneImage(turned, 0, 0, false));
    EXPECT_EQ(turned.Width(), kWidth);
    EXPECT_EQ(turned.Height(), kHeight);
}

TEST_F(ImageHolder, WholeTurnsCountAsNoRotation) {
    GdiplusImage png;
    ASSERT_TRUE(png.LoadPicture_Stream(Encoded(&GdiplusImage::SaveAsPNG), token_, true));
    // Had one of these counted as a real turn, the copy would have been drawn and come out as a
    // bitmap, as the half turn does; a negative turn has to be reduced as well.
    for (float rotation : {360.0f, -360.0f, 720.0f}) {
        png.SetRotation(rotation);
        GdiplusImage copy;
        ASSERT_TRUE(png.CloneImage(copy, 0, 0, true)) << rotation;
        EXPECT_EQ(copy.ImageType(), kImageTypePng) << rotation;  // the same-size copy of the bytes
    }
}

TEST_F(ImageHolder, CopyWithAttributesIsGreyAndSavesWithThem) {
    pattern_.SetGrayScale(1);
    GdiplusImage grey;
    ASSERT_TRUE(pattern_.CloneImage(grey, 0, 0, true));
    const uint32_t pixel = grey.GetPixel(4, 2);
    // Multiplying the blue byte by 0x010101 repeats it in all three channels, 0x5A becoming
    // 0x5A5A5A, so the pixel is compared with a pure grey. The 2 allows for rounding in the colour
    // matrix.
    EXPECT_TRUE(Near(pixel, (pixel & 0xFF) * 0x010101u, 2)) << std::hex << pixel;
    // Guards the check above: the pattern's own pixel must differ from the result, or an unchanged
    // picture could pass as grey.
    EXPECT_FALSE(Near(pixel, PatternArgb(4, 2), 2));
    std::vector<uint8_t> plain, withAttributes;
    ASSERT_TRUE(pattern_.SaveAsPNG(plain, false));
    ASSERT_TRUE(pattern_.SaveAsPNG(withAttributes, true));
    GdiplusImage fromPlain, fromAttributes;
    ASSERT_TRUE(fromPlain.LoadPicture_Stream(plain, token_, true));
    ASSERT_TRUE(fromAttributes.LoadPicture_Stream(withAttributes, token_, true));
    ExpectPattern(fromPlain);
    // Drawing the attributes into a copy and saving with them must give the same grey. Alpha is
    // masked out, so only the colours are compared.
    EXPECT_EQ(fromAttributes.GetPixel(4, 2) & 0xFFFFFF, pixel & 0xFFFFFF);
}
