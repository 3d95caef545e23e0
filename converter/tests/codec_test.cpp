// Every writer and reader, decoded back: depth, pixels, resolution; broken files refused.
#include <gtest/gtest.h>

#include <cstdlib>

#include <tiffio.h>

#include "converter/image/file_io.h"
#include "converter/image/image_file.h"
#include "converter/image/image_ops.h"
#include "converter/tests/test_support.h"
#include "converter/tests/tiff_inspect.h"

namespace pelmora::image {
namespace {

// The decoded depth stands apart from the source depth because some writers change it: GIF brings
// 24 and 32 bits down to 8, and JPEG gives back 24 for 8 and 32. The exact flag is false only for
// JPEG, which is judged by its average error.
struct RoundTrip {
    ImageFormat format;
    int bpp;
    int decodedBpp;
    bool exact;
};

// The result serves as file extension, as trace text and as the start of the generated test names.
// gtest allows only letters, digits and underscores in those names, so a new format needs a case
// here; the question mark would not be accepted.
std::string Name(ImageFormat f) {
    switch (f) {
        case ImageFormat::Bmp:
            return "bmp";
        case ImageFormat::Jpeg:
            return "jpg";
        case ImageFormat::Gif:
            return "gif";
        case ImageFormat::Png:
            return "png";
        case ImageFormat::Tiff:
            return "tif";
    }
    return "?";
}

// gtest finds this function through the namespace of its argument, so it has to stay beside
// RoundTrip. Without it a failing parameter is printed as raw bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.bpp << " bits"; }

class CodecRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Saves a 48x32 page, loads it again and compares size, depth, resolution and pixels. The size is
// asserted rather than expected, because the loops below index both images by the fixed 48 and 32.
TEST_P(CodecRoundTrip, DecodesWhatWasWritten) {
    const RoundTrip c = GetParam();
    test::TempFolder folder;
    const std::wstring path = folder.Base("page." + Name(c.format));
    Image page = test::MakePage(c.bpp, 48, 32);
    // The two resolutions differ on purpose: with equal values a codec that swapped the axes would
    // still pass.
    page.xDpi = 300;
    page.yDpi = 200;
    SaveOptions options;
    options.jpegQuality = 95;
    ASSERT_TRUE(SaveImageFile(path, page, c.format, options));

    Image back;
    ASSERT_TRUE(LoadImageFile(path, c.format, back));
    ASSERT_EQ(back.Width(), 48);
    ASSERT_EQ(back.Height(), 32);
    EXPECT_EQ(back.Bpp(), c.decodedBpp);
    // GIF has no field for dots per inch, so there is nothing to compare after loading one.
    if (c.format != ImageFormat::Gif) {
        EXPECT_EQ(back.xDpi, 300);
        EXPECT_EQ(back.yDpi, 200);
    }
    const Image* expected = &page;
    Image reduced = page;
    // A true-colour page has to lose depth to become a GIF. The same reduction is applied to a
    // copy, and the decoded file must match that copy pixel for pixel, so the writer and
    // DecreaseBpp have to agree on the palette colours chosen.
    if (c.format == ImageFormat::Gif && c.bpp > 8) {
        DecreaseBpp(reduced, 8);
        expected = &reduced;
    }
    long error = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 48; ++x) {
            const Rgb want = expected->Colour(x, y), got = back.Colour(x, y);
            if (c.exact) {
                ASSERT_EQ(got, want) << x << "," << y;
            }
            // The sum runs over 48 * 32 * 3 = 4608 samples. The check after the loop divides as
            // integers, so a total of 55295 gives 11 and passes, while 55296 gives 12 and fails.
            error += std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b);
        }
    // JPEG: colour subsampling blurs block edges; on average it stays close.
    EXPECT_LT(error / (32 * 48 * 3), 12);
    // The colour comparison covers three values a pixel, so the fourth byte of a 32-bit pixel is
    // compared on the raw rows. JPEG drops out through the exact flag, and the 32-bit GIF through
    // its decoded depth of 8.
    if (c.exact && c.bpp == 32 && c.decodedBpp == 32) {
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 48; ++x) ASSERT_EQ(back.Row(y)[4 * x + 3], page.Row(y)[4 * x + 3]);
    }
}

// Test names are built from format and source depth, such as bmp_24. gtest wants them unique, so a
// second row with the same pair would clash even if its other fields differ.
INSTANTIATE_TEST_SUITE_P(
    AllDepths, CodecRoundTrip,
    ::testing::Values(RoundTrip{ImageFormat::Bmp, 1, 1, true}, RoundTrip{ImageFormat::Bmp, 4, 4, true},
                      RoundTrip{ImageFormat::Bmp, 8, 8, true}, RoundTrip{ImageFormat::Bmp, 24, 24, true},
                      RoundTrip{ImageFormat::Bmp, 32, 32, true}, RoundTrip{ImageFormat::Tiff, 1, 1, true},
                      RoundTrip{ImageFormat::Tiff, 4, 4, true}, RoundTrip{ImageFormat::Tiff, 8, 8, true},
                      RoundTrip{ImageFormat::Tiff, 24, 24, true}, RoundTrip{ImageFormat::Tiff, 32, 32, true},
                      RoundTrip{ImageFormat::Png, 1, 1, true}, RoundTrip{ImageFormat::Png, 4, 4, true},
                      RoundTrip{ImageFormat::Png, 8, 8, true}, RoundTrip{ImageFormat::Png, 24, 24, true},
                      RoundTrip{ImageFormat::Png, 32, 32, true}, RoundTrip{ImageFormat::Gif, 1, 1, true},
                      RoundTrip{ImageFormat::Gif, 4, 4, true}, RoundTrip{ImageFormat::Gif, 8, 8, true},
                      RoundTrip{ImageFormat::Gif, 24, 8, true}, RoundTrip{ImageFormat::Gif, 32, 8, true},
                      RoundTrip{ImageFormat::Jpeg, 24, 24, false}, RoundTrip{ImageFormat::Jpeg, 32, 24, false},
                      RoundTrip{ImageFormat::Jpeg, 8, 24, false}),
    [](const auto& info) { return Name(info.param.format) + "_" + std::to_string(info.param.bpp); });

// Encoding into memory (a page converted on one thread, written on another) gives the bytes of
// the file, for every writer and every TIFF compression.
TEST(EncodeImage, GivesTheBytesSaveImageFileWrites) {
    // The compression matters to TIFF rows only; the other formats carry 0.
    struct Case {
        ImageFormat format;
        int bpp;
        uint16_t compression;
    };
    const Case cases[] = {{ImageFormat::Bmp, 24, 0},
                          {ImageFormat::Bmp, 4, 0},
                          {ImageFormat::Png, 24, 0},
                          {ImageFormat::Png, 1, 0},
                          {ImageFormat::Gif, 8, 0},
                          {ImageFormat::Jpeg, 24, 0},
                          {ImageFormat::Tiff, 24, kTiffLzw},
                          {ImageFormat::Tiff, 8, kTiffLzw},
                          {ImageFormat::Tiff, 1, kTiffCcittG4},
                          {ImageFormat::Tiff, 1, kTiffCcittG3},
                          {ImageFormat::Tiff, 24, kTiffJpeg}};
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.format) + " " + std::to_string(c.bpp) + " bits, compression " +
                     std::to_string(c.compression));
        // At 300 pixels a 4-bit row takes 150 bytes, which BMP pads to 152, and a 1-bit row takes
        // 37.5 bytes, rounded up to 38. Padding and unused bits at the row end are therefore part
        // of the comparison.
        Image page = test::MakePage(c.bpp, 300, 77);
        page.xDpi = page.yDpi = 300;
        SaveOptions options;
        options.jpegQuality = 80;
        // Rows with compression 0 get LZW, so the options hold a real TIFF compression code even
        // for the other formats.
        options.tiffCompression = c.compression ? c.compression : uint16_t{kTiffLzw};
        const std::wstring path = folder.Base("page." + Name(c.format));
        ASSERT_TRUE(SaveImageFile(path, page, c.format, options));
        // The buffer starts with three stray bytes. If EncodeImage appended instead of replacing
        // them, the result would begin with 1, 2, 3 and differ from the file.
        std::vector<uint8_t> bytes{1, 2, 3};
        ASSERT_TRUE(EncodeImage(page, c.format, options, bytes));
        EXPECT_EQ(bytes, test::ReadBytes(path));
    }
    // Filled again so that the next check means something: a refused image has to empty the
    // buffer, not leave the old bytes in it.
    std::vector<uint8_t> bytes{1, 2, 3};
    EXPECT_FALSE(EncodeImage(Image{}, ImageFormat::Png, {}, bytes));
    EXPECT_TRUE(bytes.empty());
    // A width of 70000 is beyond 65535, the largest value a 16-bit size field can hold. The buffer
    // must end up empty here too, without the start of a GIF left in it.
    EXPECT_FALSE(EncodeImage(test::MakePage(8, 70000, 2), ImageFormat::Gif, {}, bytes));  // refused by the writer
    EXPECT_TRUE(bytes.empty());
}

// Follows one position through writes, seeks and reads. Overwriting two bytes at offset 2 turns
// abcdef into abXYef and leaves the position at 4, so the read that follows can deliver only the
// last two bytes.
TEST(FileInMemory, ReadsWritesAndSeeksAsADiskFile) {
    File file;
    file.OpenInMemory();
    ASSERT_TRUE(file.Write("abcdef", 6));
    ASSERT_TRUE(file.Seek(2, SEEK_SET));
    ASSERT_TRUE(file.Write("XY", 2));
    EXPECT_EQ(file.Tell(), 4);
    // Zeroed and larger than the data, so the two bytes read are followed by a terminator and can
    // be compared as a string.
    char read[8] = {};
    EXPECT_EQ(file.Read(read, sizeof read), 2u);  // only what is there
    EXPECT_STREQ(read, "ef");
    // The end is at 6, so this moves to 9. The write of one byte then makes the size 10, with
    // offsets 6 to 8 as the gap.
    ASSERT_TRUE(file.Seek(3, SEEK_END));  // past the end: the gap reads as zeros
    ASSERT_TRUE(file.Write("!", 1));
    EXPECT_EQ(file.Size(), 10);
    // Eleven back from a size of 10 would be offset -1. The seek must fail and also leave the
    // position where it was.
    EXPECT_FALSE(file.Seek(-11, SEEK_END));
    EXPECT_EQ(file.Tell(), 10);
    EXPECT_TRUE(file.Close());
    // The contents outlive Close, and TakeMemory hands them over once: the second call finds
    // nothing.
    EXPECT_EQ(file.TakeMemory(), (std::vector<uint8_t>{'a', 'b', 'X', 'Y', 'e', 'f', 0, 0, 0, '!'}));
    EXPECT_TRUE(file.TakeMemory().empty());
}

TEST(WriteWholeFile, WritesTheBytesOrLeavesNoFile) {
    test::TempFolder folder;
    const std::wstring path = folder.Base("out.bin");
    // A hundred old bytes against three new ones: if the file were not cut first, 97 of the old
    // ones would remain and show up in the comparison.
    test::WriteBytes(path, std::vector<uint8_t>(100, 7));
    ASSERT_TRUE(WriteWholeFile(path, {1, 2, 3}));  // truncates what was there
    EXPECT_EQ(test::ReadBytes(path), (std::vector<uint8_t>{1, 2, 3}));
    // Writing nothing counts as success and empties the file.
    ASSERT_TRUE(WriteWholeFile(path, {}));
    EXPECT_TRUE(test::ReadBytes(path).empty());
    // The folder in this path does not exist; the call has to report failure and not create it.
    EXPECT_FALSE(WriteWholeFile(folder.Base("missing/out.bin"), {1}));
}

// A bitmap written by hand: 3x2, 24-bit, bottom-up rows padded to four bytes.
std::vector<uint8_t> HandMadeBmp(bool topDown) {
    // The pixel offset at byte 10 is 54, that is 14 bytes of file header and 40 of info header.
    // Width 3 is at byte 18, height 2 at 22, depth 24 at 28, and 0x0b13 = 2835 pixels per metre at
    // 38 and 42. The file size at byte 2 stays 0, so the decoder must manage without it.
    std::vector<uint8_t> b = {'B', 'M', 0, 0, 0,    0,    0, 0, 0,    0,    54, 0, 0, 0,  // file header
                              40,  0,   0, 0, 3,    0,    0, 0, 2,    0,    0,  0, 1, 0, 24, 0, 0, 0, 0, 0,
                              0,   0,   0, 0, 0x13, 0x0b, 0, 0, 0x13, 0x0b, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0};
    // The height is a signed 32-bit number, low byte first. A negative one tells the reader that
    // the row stored first is the top row; the pixel bytes themselves stay the same.
    if (topDown) {
        b[22] = 0xfe;
        b[23] = b[24] = b[25] = 0xff;  // height -2
    }
    // Stored rows as B,G,R triples: first the row stored first.
    const uint8_t first[] = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};         // red, green, blue
    // Three pixels take 9 bytes, and three zeros bring the row to 12.
    const uint8_t second[] = {255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0};  // white, black, grey
    b.insert(b.end(), std::begin(first), std::end(first));
    b.insert(b.end(), std::begin(second), std::end(second));
    return b;
}

TEST(BmpDecoder, ReadsBottomUpAndTopDownRowsAndResolution) {
    for (bool topDown : {false, true}) {
        const auto bytes = HandMadeBmp(topDown);
        Image image;
        ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), ImageFormat::Bmp, image));
        ASSERT_EQ(image.Bpp(), 24);
        // The row stored first, the one starting with red, is the top row in a top-down file and
        // the bottom one, row 1, otherwise.
        const int redRow = topDown ? 0 : 1;
        EXPECT_EQ(image.Colour(0, redRow), (Rgb{255, 0, 0}));
        EXPECT_EQ(image.Colour(1, redRow), (Rgb{0, 255, 0}));
        EXPECT_EQ(image.Colour(2, redRow), (Rgb{0, 0, 255}));
        EXPECT_EQ(image.Colour(0, 1 - redRow), (Rgb{255, 255, 255}));
        EXPECT_EQ(image.Colour(2, 1 - redRow), (Rgb{128, 128, 128}));
        // 2835 * 0.0254 is 72.009, which becomes 72.
        EXPECT_EQ(image.xDpi, 72);  // 2835 pixels per metre
    }
}

// A 2x1 16-bit bitmap; `masks` (red, green, blue) turn it into a bit-field bitmap.
std::vector<uint8_t> SixteenBitBmp(const std::vector<uint32_t>& masks, uint16_t first, uint16_t second) {
    // Three masks of four bytes each make the headers 66 bytes long; without masks they are 54.
    std::vector<uint8_t> b(54 + 4 * masks.size(), 0);
    // BMP numbers are stored low byte first: putting 66 at offset 10 in 4 bytes writes 66, 0, 0,
    // 0.
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put(10, static_cast<uint32_t>(b.size()), 4);  // pixels right after the headers
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, 1, 4);
    put(26, 1, 2);
    put(28, 16, 2);
    // Compression 3 announces the bit-field masks; 0 means a plain bitmap with the standard layout
    // of 5 bits per colour.
    put(30, masks.empty() ? 0 : 3, 4);
    for (size_t i = 0; i < masks.size(); ++i) put(54 + 4 * i, masks[i], 4);
    // Taken before the buffer grows, since this old size is where the pixels begin. Two 16-bit
    // pixels fill exactly four bytes, so the row needs no padding.
    const size_t pixels = b.size();
    b.resize(pixels + 4);
    put(pixels, first, 2);
    put(pixels + 2, second, 2);
    return b;
}

TEST(BmpDecoder, Reads16BitPixelsByTheirMasks) {
    struct Case {
        std::vector<uint32_t> masks;
        uint16_t first, second;
        Rgb firstColour, secondColour;
    };
    // Expected values are scaled to 255 and cut off. In 0x4210 each colour is 16 of 31, and 16 *
    // 255 / 31 gives 131. With the six-bit green mask 0x0400 is 32 of 63, and 32 * 255 / 63 gives
    // 129.
    const Case cases[] = {
        {{}, 0x7c00, 0x4210, Rgb{255, 0, 0}, Rgb{131, 131, 131}},  // no masks: 5 bits per colour
        {{}, 0x03e0, 0x801f, Rgb{0, 255, 0}, Rgb{0, 0, 255}},      // the top bit is unused
        {{0xf800, 0x07e0, 0x001f}, 0xf800, 0x07e0, Rgb{255, 0, 0}, Rgb{0, 255, 0}},
        {{0xf800, 0x07e0, 0x001f}, 0x0400, 0x001f, Rgb{0, 129, 0}, Rgb{0, 0, 255}},
    };
    for (const Case& c : cases) {
        const auto bytes = SixteenBitBmp(c.masks, c.first, c.second);
        Image image;
        ASSERT_TRUE(DecodeImage(bytes.data(), bytes.size(), ImageFormat::Bmp, image)) << c.masks.size();
        ASSERT_EQ(image.Bpp(), 24);
        EXPECT_EQ(image.Colour(0, 0), c.firstColour) << std::hex << c.first;
        EXPECT_EQ(image.Colour(1, 0), c.secondColour) << std::hex << c.second;
    }
}

TEST(BmpDecoder, ReadsRle8) {
    // The pixel offset 62 is 54 bytes of headers and two palette entries of four bytes. Size is
    // 4x2, depth 8 and compression 1, the run-length form; byte 46 holds the palette size of 2.
    std::vector<uint8_t> b = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 62, 0, 0, 0, 40, 0, 0, 0, 4,   0, 0,
                              0,   2,   0, 0, 0, 1, 0, 8, 0, 1, 0,  0, 0, 0, 0,  0, 0, 0, 0,   0, 0,
                              0,   0,   0, 0, 2, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 255, 0};  // palette: black,
                                                                                                    // red
    const uint8_t rle[] = {4, 1, 0, 0, 0, 4, 0, 1, 1, 0, 0, 1};  // bottom row red; absolute run 0,1,1,0
    // The codes read: four pixels of index 1, end of row, an absolute run of four indices, end of
    // bitmap. An absolute run is padded to an even length, which four already is. The row coded
    // first is the bottom one, so it lands in row 1.
    b.insert(b.end(), std::begin(rle), std::end(rle));
    Image image;
    ASSERT_TRUE(DecodeImage(b.data(), b.size(), ImageFormat::Bmp, image));
    ASSERT_EQ(image.Bpp(), 8);
    EXPECT_EQ(image.Index(0, 1), 1);
    EXPECT_EQ(image.Index(3, 1), 1);
    EXPECT_EQ(image.Index(0, 0), 0);
    EXPECT_EQ(image.Index(1, 0), 1);
    EXPECT_EQ(image.Colour(1, 0), (Rgb{255, 0, 0}));
}

TEST(Decoders, RefuseTruncatedAndGarbledFiles) {
    for (ImageFormat f : {ImageFormat::Bmp, ImageFormat::Tiff, ImageFormat::Png, ImageFormat::Gif, ImageFormat::Jpeg}) {
        test::TempFolder folder;
        const std::wstring path = folder.Base("page");
        // The GIF page is made at 8 bits, a depth this format can hold without reduction.
        ASSERT_TRUE(SaveImageFile(path, test::MakePage(f == ImageFormat::Gif ? 8 : 24, 64, 64), f, {}));
        auto bytes = test::ReadBytes(path);
        const auto whole = bytes;
        // Two thirds of the file remain, so the signature is intact and the refusal has to come
        // from the missing data.
        bytes.resize(bytes.size() * 2 / 3);
        Image image;
        EXPECT_FALSE(DecodeImage(bytes.data(), bytes.size(), ImageFormat::Bmp, image)) << Name(f);
        EXPECT_FALSE(image.IsValid());
        bytes = whole;
        // Flips bits in bytes 0, 7, 14 and so on. Byte 0 belongs to the signature in these
        // formats, so that is damaged as well.
        for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] ^= 0x5a;
        DecodeImage(bytes.data(), bytes.size(), ImageFormat::Bmp, image);  // must not crash; result open
    }
    const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    Image image;
    EXPECT_FALSE(DecodeImage(text.data(), text.size(), ImageFormat::Bmp, image));
    // No data at all is refused like unknown data; the null pointer goes with a size of 0.
    EXPECT_FALSE(DecodeImage(nullptr, 0, ImageFormat::Bmp, image));
}

// The files are written under a name without extension and requested as BMP, so the content alone
// can tell the decoder what they are.
TEST(Decoders, DetectTheFormatWhateverWasAsked) {
    for (ImageFormat f : {ImageFormat::Tiff, ImageFormat::Png, ImageFormat::Gif, ImageFormat::Jpeg}) {
        test::TempFolder folder;
        const std::wstring path = folder.Base("page");
        ASSERT_TRUE(SaveImageFile(path, test::MakePage(8), f, {}));
        Image image;
        EXPECT_TRUE(LoadImageFile(path, ImageFormat::Bmp, image)) << Name(f);
    }
}

// A black-and-white page with the 1-bit palette in the order given.
Image BilevelPage(Rgb zero, Rgb one) {
    Image page = test::MakePage(1, 48, 32);
    // Only the palette is replaced. The index bits stay those of the test page, so swapping the
    // two colours turns the picture into its negative.
    page.Palette() = {zero, one};
    return page;
}

// Fax readers take a set bit as ink and ignore the tag: our CCITT pages are min-is-white, and
// look the same to a reader that honours the tag as to our own decoder.
TEST(TiffWriter, WritesFaxPagesMinIsWhite) {
    const Rgb black{0, 0, 0}, white{255, 255, 255};
    struct Case {
        Rgb zero, one;
    };
    // The blue and yellow pairs contain neither black nor white. The writer therefore has to pick
    // ink by comparing the brightness of the two entries, whatever their order.
    const Case palettes[] = {
        {black, white}, {white, black}, {Rgb{20, 30, 200}, Rgb{250, 240, 10}}, {Rgb{250, 240, 10}, Rgb{20, 30, 200}}};
    for (uint16_t compression : {uint16_t{kTiffCcittG3}, uint16_t{kTiffCcittG4}}) {
        for (const Case& c : palettes) {
            test::TempFolder folder;
            const std::wstring path = folder.Base("page.tif");
            const Image page = BilevelPage(c.zero, c.one);
            SaveOptions options;
            options.tiffCompression = compression;
            ASSERT_TRUE(SaveImageFile(path, page, ImageFormat::Tiff, options));

            const auto tags = test::ReadTiffPages(path);
            ASSERT_EQ(tags.size(), 1u);
            EXPECT_EQ(tags[0].compression, compression);
            EXPECT_EQ(tags[0].photometric, PHOTOMETRIC_MINISWHITE) << compression;
            // Renders the page by a second route besides LoadImageFile, so a mistake shared by our
            // writer and our decoder would still show.
            const auto rendered = test::ReadTiffPageRgb(path, 0);
            ASSERT_EQ(rendered.width, 48);
            Image back;
            ASSERT_TRUE(LoadImageFile(path, ImageFormat::Tiff, back));
            ASSERT_EQ(back.Bpp(), 1);
            EXPECT_EQ(back.tiffCompression, compression);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 48; ++x) {
                    // The darker colour of the palette is ink.
                    const Rgb colour = page.Colour(x, y);
                    // Finds the palette entry this pixel does not use, so that the two can be
                    // compared: on the blue and yellow page a blue pixel is expected black and a
                    // yellow one white.
                    const Rgb other = colour == c.zero ? c.one : c.zero;
                    const Rgb want = GrayLevel(colour) <= GrayLevel(other) ? black : white;
                    // Three bytes a pixel and 48 pixels a row: pixel 5,2 starts at 3 * (96 + 5) =
                    // 303.
                    const uint8_t* got = &rendered.rgb[3 * (y * 48 + x)];
                    ASSERT_EQ((Rgb{got[0], got[1], got[2]}), want) << compression << " " << x << "," << y;
                    ASSERT_EQ(back.Colour(x, y), want) << compression << " " << x << "," << y;
                }
        }
    }
}

// Pages from other writers: either photometric reads as the same picture.
TEST(TiffDecoder, ReadsFaxPagesOfEitherPhotometric) {
    const Image page = BilevelPage(Rgb{0, 0, 0}, Rgb{255, 255, 255});
    for (uint16_t compression : {uint16_t{kTiffCcittG3}, uint16_t{kTiffCcittG4}})
        for (uint16_t photometric : {uint16_t{PHOTOMETRIC_MINISWHITE}, uint16_t{PHOTOMETRIC_MINISBLACK}}) {
            test::TempFolder folder;
            const std::wstring path = folder.Base("page.tif");
            // The helper sets the photometric it is given, which allows min-is-black fax pages
            // that our own writer does not produce.
            ASSERT_TRUE(test::WriteBilevelTiff(path, page, compression, photometric));
            Image back;
            ASSERT_TRUE(LoadImageFile(path, ImageFormat::Bmp, back));
            ASSERT_EQ(back.Bpp(), 1);
            EXPECT_EQ(back.tiffCompression, compression);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 48; ++x)
                    ASSERT_EQ(back.Colour(x, y), page.Colour(x, y))
                        << compression << "/" << photometric << " " << x << "," << y;
        }
}

TEST(SaveImageFile, RemovesThePartialFileWhenTheWriteFails) {
    test::TempFolder folder;
    Image empty;
    const std::wstring path = folder.Base("out.png");
    // An image without pixels is refused, and no file may remain under the name.
    EXPECT_FALSE(SaveImageFile(path, empty, ImageFormat::Png, {}));
    EXPECT_FALSE(test::Exists(path));
    // The file is created, then the writer refuses the image (GIF sizes are 16-bit).
    const std::wstring wide = folder.Base("wide.gif");
    EXPECT_FALSE(SaveImageFile(wide, test::MakePage(8, 70000, 2), ImageFormat::Gif, {}));
    EXPECT_FALSE(test::Exists(wide));
    EXPECT_FALSE(SaveImageFile(folder.Base("missing/out.bmp"), test::MakePage(8), ImageFormat::Bmp, {}));
}

}  // namespace
}  // namespace pelmora::image
