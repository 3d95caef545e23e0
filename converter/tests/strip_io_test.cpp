// Pages read and written a strip of rows at a time: the same rows, pixels and files as whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "converter/image/bmp_codec.h"
#include "converter/image/file_io.h"
#include "converter/image/image_file.h"
#include "converter/image/image_ops.h"
#include "converter/image/jpeg_codec.h"
#include "converter/image/tiff_codec.h"
#include "converter/tests/test_support.h"

namespace pelmora::image {
namespace {

struct Picture {
    int bpp;
    int width;
    int height;
    bool sixteenBits;
    int importantColours;
};

std::string Describe(const Picture& p, bool topDown) {
    return std::to_string(p.sixteenBits ? 16 : p.bpp) + " bits " + std::to_string(p.width) + "x" +
           std::to_string(p.height) + (topDown ? " top-down" : " bottom-up");
}

Image MakePicture(const Picture& p) {
    Image picture = test::MakePage(p.bpp, p.width, p.height);
    picture.xDpi = 150;
    picture.yDpi = 300;
    picture.importantColours = p.importantColours;
    return picture;
}

// Odd widths leave padding at the end of each stored row; 1- and 4-bit rows end inside a byte.
const Picture kPictures[] = {
    {24, 37, 29, false, 0}, {24, 2, 5, false, 0},  {8, 37, 29, false, 100},
    {4, 13, 29, false, 0},  {1, 45, 29, false, 0}, {24, 37, 29, true, 0},
};

// The rows of every strip, one after the other, are the rows of the whole decoded picture, in
// its order or turned over; each strip carries what the whole image carries besides its pixels.
TEST(BmpStripReader, GivesTheRowsOfTheWholePictureInEitherOrder) {
    test::TempFolder folder;
    for (const Picture& p : kPictures)
        for (bool topDown : {false, true}) {
            SCOPED_TRACE(Describe(p, topDown));
            const std::wstring path = folder.Base("page");
            test::WriteBytes(path, test::BmpBytes(MakePicture(p), topDown, p.sixteenBits));
            Image whole;
            ASSERT_TRUE(LoadImageFile(path, ImageFormat::Bmp, whole));
            for (bool upsideDown : {false, true})
                for (int rows : {1, 4, 1000}) {
                    SCOPED_TRACE((upsideDown ? "upside down, " : "upright, ") + std::to_string(rows) + " rows");
                    File file;
                    ASSERT_TRUE(file.Open(path, "rb"));
                    BmpStripReader reader;
                    ASSERT_EQ(reader.Open(file, upsideDown), BmpFileResult::Decoded);
                    EXPECT_EQ(reader.Width(), whole.Width());
                    EXPECT_EQ(reader.Height(), whole.Height());
                    EXPECT_EQ(reader.XDpi(), whole.xDpi);
                    Image strip;
                    int y = 0;
                    while (reader.Next(rows, strip)) {
                        ASSERT_EQ(strip.Bpp(), whole.Bpp());
                        EXPECT_EQ(strip.Palette(), whole.Palette());
                        EXPECT_EQ(strip.importantColours, whole.importantColours);
                        EXPECT_EQ(strip.xDpi, whole.xDpi);
                        EXPECT_EQ(strip.yDpi, whole.yDpi);
                        EXPECT_LE(strip.Height(), rows);
                        for (int i = 0; i < strip.Height(); ++i, ++y) {
                            const int wholeRow = upsideDown ? whole.Height() - 1 - y : y;
                            ASSERT_EQ(std::vector<uint8_t>(strip.Row(i), strip.Row(i) + strip.Stride()),
                                      std::vector<uint8_t>(whole.Row(wholeRow), whole.Row(wholeRow) + whole.Stride()))
                                << "row " << y;
                        }
                    }
                    EXPECT_EQ(y, whole.Height());
                    EXPECT_FALSE(reader.Failed());
                    EXPECT_FALSE(reader.Next(rows, strip));
                }
        }
}

// Compressed bitmaps, plain 32-bit ones (whose fourth byte is alpha only if some pixel says so)
// and other formats are left to the whole load.
TEST(BmpStripReader, LeavesWhatItCannotStreamToTheWholeLoad) {
    test::TempFolder folder;
    std::vector<uint8_t> rle = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 4,   0, 0,
                                0,   2,   0, 0, 0, 1, 0, 8, 0, 1, 0,  0, 0, 0, 0,  0, 0, 0, 0,   0, 0,
                                0,   0,   0, 0, 2, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 255, 0};
    const uint8_t rleData[] = {4, 1, 0, 0, 0, 4, 0, 1, 1, 0, 0, 1};
    rle.insert(rle.end(), std::begin(rleData), std::end(rleData));
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeImage(test::MakePage(24), ImageFormat::Png, {}, png));
    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"rle8", rle},
        {"plain 32 bits", test::BmpBytes(test::MakePage(32), false)},
        {"png", png},
        {"header only", std::vector<uint8_t>(rle.begin(), rle.begin() + 30)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::wstring path = folder.Base("page");
        test::WriteBytes(path, bytes);
        File file;
        ASSERT_TRUE(file.Open(path, "rb"));
        BmpStripReader reader;
        EXPECT_EQ(reader.Open(file, true), BmpFileResult::NotHandled);
        Image strip;
        EXPECT_FALSE(reader.Next(8, strip));
    }
}

// A file cut short after its headers were read fails the page instead of giving a partial one.
TEST(BmpStripReader, FailsWhenTheFileEndsEarly) {
    test::TempFolder folder;
    const std::wstring path = folder.Base("page");
    test::WriteBytes(path, test::BmpBytes(test::MakePage(24, 400, 300), false));
    File file;
    ASSERT_TRUE(file.Open(path, "rb"));
    BmpStripReader reader;
    ASSERT_EQ(reader.Open(file, true), BmpFileResult::Decoded);
    std::filesystem::resize_file(folder.Path() + "/page", 54 + 1200 * 20);  // 20 rows of 300
    Image strip;
    int rows = 0;
    while (reader.Next(4, strip)) rows += strip.Height();
    EXPECT_TRUE(reader.Failed());
    EXPECT_LT(rows, 300);
    EXPECT_FALSE(strip.IsValid());
}

// True-colour rows are converted several pixels at a time: every width, with distinct bytes in
// every pixel, decodes to the colours stored.
TEST(BmpDecoder, ReadsTrueColourRowsOfEveryWidth) {
    for (int width = 1; width <= 11; ++width) {
        SCOPED_TRACE(width);
        Image picture;
        ASSERT_TRUE(picture.Allocate(width, 3, 24));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width * 3; ++x) picture.Row(y)[x] = static_cast<uint8_t>(1 + x * 7 + y * 89);
        const std::vector<uint8_t> bytes = test::BmpBytes(picture, false);
        Image decoded;
        ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), ImageFormat::Bmp, decoded));
        for (int y = 0; y < 3; ++y)
            EXPECT_EQ(std::vector<uint8_t>(decoded.Row(y), decoded.Row(y) + decoded.Stride()),
                      std::vector<uint8_t>(picture.Row(y), picture.Row(y) + picture.Stride()))
                << "row " << y;
    }
}

// Rows given in strips make the file the whole image makes; a page with rows missing, too many
// rows or rows of another shape is refused, and an unfinished TIFF page spoils the file.
TEST(StripWriters, WriteTheWholeImageFileAndRefuseBrokenPages) {
    const Image page = test::MakePage(24, 40, 30);
    auto rowsOf = [&](int first, int count, const Image& from) {
        Image strip;
        strip.Allocate(from.Width(), count, from.Bpp());
        strip.xDpi = from.xDpi;
        strip.yDpi = from.yDpi;
        for (int i = 0; i < count; ++i) std::copy_n(from.Row(first + i), from.Stride(), strip.Row(i));
        return strip;
    };
    const Image narrow = test::MakePage(24, 39, 30);
    struct Feed {
        const char* name;
        std::vector<Image> strips;
        bool complete;
    };
    const Feed feeds[] = {
        {"whole", {page}, true},
        {"in strips", {rowsOf(0, 7, page), rowsOf(7, 7, page), rowsOf(14, 16, page)}, true},
        {"rows missing", {rowsOf(0, 29, page)}, false},
        {"rows too many", {page, rowsOf(0, 1, page)}, false},
        {"narrower rows", {rowsOf(0, 10, page), rowsOf(10, 20, narrow)}, false},
    };
    std::vector<uint8_t> wholeJpeg, wholeTiff;
    ASSERT_TRUE(EncodeImage(page, ImageFormat::Jpeg, {}, wholeJpeg));
    SaveOptions lzw;
    ASSERT_TRUE(EncodeImage(page, ImageFormat::Tiff, lzw, wholeTiff));
    for (const Feed& feed : feeds) {
        SCOPED_TRACE(feed.name);
        File jpegFile, tiffFile;
        jpegFile.OpenInMemory();
        tiffFile.OpenInMemory();
        JpegWriter jpeg;
        TiffWriter tiff;
        ASSERT_TRUE(jpeg.Begin(page, page.Height(), 90, jpegFile));
        ASSERT_TRUE(tiff.Open(tiffFile));
        ASSERT_TRUE(tiff.BeginPage(page, page.Height(), TiffPageOptions{}));
        bool jpegRows = true, tiffRows = true;
        for (const Image& strip : feed.strips) {
            jpegRows = jpegRows && jpeg.WriteRows(strip);
            tiffRows = tiffRows && tiff.WriteRows(strip);
        }
        const bool jpegDone = jpegRows && jpeg.Finish();
        const bool tiffEnded = tiffRows && tiff.EndPage();
        const bool tiffDone = tiff.Close() && tiffEnded;
        EXPECT_EQ(jpegDone, feed.complete);
        EXPECT_EQ(tiffDone, feed.complete);
        if (!feed.complete) continue;
        jpegFile.Close();
        tiffFile.Close();
        EXPECT_EQ(jpegFile.TakeMemory(), wholeJpeg);
        EXPECT_EQ(tiffFile.TakeMemory(), wholeTiff);
    }
}

}  // namespace
}  // namespace pelmora::image
