/*
 * Checks the header readers on files built in memory: icon and cursor directories, single icon
 * entries decoded to pixels, 32-bit BMP layouts, and declared picture sizes with the refusal that
 * follows from them. The fixture builders lay out the bytes, WithField16 and WithField32 overwrite
 * single fields, and Span hands the result to the reader. Parameterised tables hold the files a
 * reader has to turn down. The declared-size tables pair each file with both a size and a refusal,
 * because an unreadable size is refused for a BMP but let through for other files.
 */
#include "activex/core/image/image_headers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "activex/core/image/pixel_formats.h"
#include "activex/core/image/tests/icon_fixtures.h"

namespace pelmora {
namespace {

using test::BitmapEntry;
using test::IconFile;
using test::PngEntry;
using test::Rows;

// The span only points into the vector, which must outlive it. A temporary passed straight into a
// reader call lives until that full expression ends, which is long enough here.
ByteSpan Span(const std::vector<uint8_t>& bytes) { return {bytes.data(), bytes.size()}; }

// 16 x 16 pixels of 4 bits with an all-zero mask.
std::vector<uint8_t> FourBitEntry() {
    // Sixteen table colours take 64 bytes, a row of 16 four-bit pixels 8 bytes, and a mask row 16
    // bits padded to 4 bytes, so the entry is 40 + 64 + 128 + 64 = 296 bytes long.
    return BitmapEntry(16, 16, 4, std::vector<uint8_t>(16 * 4, 0), Rows(16, 8, 0x11), Rows(16, 4, 0));
}

// Takes the bytes by value, so a shared file such as kGoodIcon stays unchanged and calls can be
// nested to alter several fields. The value goes in lowest byte first; the offset is not checked
// and must leave room for four bytes.
std::vector<uint8_t> WithField32(std::vector<uint8_t> bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
    return bytes;
}

std::vector<uint8_t> WithField16(std::vector<uint8_t> bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    return bytes;
}

TEST(IconDirectoryTest, IconWithBitmapAndPngEntries) {
    const auto file = IconFile(1, {FourBitEntry(), PngEntry()});
    const auto directory = ReadIconDirectory(Span(file));
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->type, 1);
    ASSERT_EQ(directory->entries.size(), 2u);
    EXPECT_FALSE(directory->entries[0].isPng);
    EXPECT_TRUE(directory->entries[1].isPng);
    // The data starts after the 6-byte header and two records of 16 bytes, at 38.
    EXPECT_EQ(directory->entries[0].imageOffset, 6u + 32u);
    EXPECT_EQ(directory->entries[1].byteCount, PngEntry().size());
}

TEST(IconDirectoryTest, CursorType) {
    const auto directory = ReadIconDirectory(Span(IconFile(2, {PngEntry()})));
    ASSERT_TRUE(directory);
    EXPECT_EQ(directory->type, 2);
}

// Shared by the icon directory table and the BMP table. The name becomes part of the test's name,
// so it has to be unique in its table and made of letters, digits or underscores.
struct RefusedCase {
    const char* name;
    std::vector<uint8_t> bytes;
};

class IconDirectoryRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(IconDirectoryRefusedTest, IsNoIcon) { EXPECT_FALSE(ReadIconDirectory(Span(GetParam().bytes))); }

// Holds the same bitmap entry that the directory test above accepts, so a refusal in the table
// comes from the field that the case changes.
const std::vector<uint8_t> kGoodIcon = IconFile(1, {FourBitEntry()});
// Start of the first directory record; its byte count lies 8 bytes in and its image offset 12
// bytes in.
constexpr size_t kRecord = 6;
// Start of the entry's data, right after the single record. From here the info header has its size
// at 0, width at 4, height at 8 and bit count at 14.
constexpr size_t kEntry = 6 + 16;

// DataPastEnd gives the entry the whole file's length, 318 bytes, which from offset 22 ends at
// 340. In WrappingSum, 0xFFFFFFF0 + 0x20 would be only 0x10 in 32 bits and look as if it fitted.
// RecordsPastEnd needs 6 + 32 = 38 bytes and has 20. TruncatedEntryHeader stops 10 bytes into the
// info header, before the height is complete.
INSTANTIATE_TEST_SUITE_P(
    Table, IconDirectoryRefusedTest,
    ::testing::Values(
        RefusedCase{"Empty", {}}, RefusedCase{"FiveBytes", {0, 0, 1, 0, 1}},
        RefusedCase{"TypeZero", WithField16(kGoodIcon, 2, 0)}, RefusedCase{"TypeThree", WithField16(kGoodIcon, 2, 3)},
        RefusedCase{"NoEntries", WithField16(kGoodIcon, 4, 0)},
        // Two records claimed in twenty bytes: the directory itself does not fit.
        RefusedCase{"RecordsPastEnd", {0, 0, 1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        RefusedCase{"ZeroByteCount", WithField32(kGoodIcon, kRecord + 8, 0)},
        RefusedCase{"ZeroOffset", WithField32(kGoodIcon, kRecord + 12, 0)},
        RefusedCase{"DataPastEnd", WithField32(kGoodIcon, kRecord + 8, static_cast<uint32_t>(kGoodIcon.size()))},
        // Offset and count that wrap around in 32 bits must still be refused.
        RefusedCase{"WrappingSum", WithField32(WithField32(kGoodIcon, kRecord + 8, 0xFFFFFFF0u), kRecord + 12, 0x20)},
        RefusedCase{"HugeOffset", WithField32(kGoodIcon, kRecord + 12, 0xFFFFFFFFu)},
        RefusedCase{"SmallInfoHeader", WithField32(kGoodIcon, kEntry, 39)},
        RefusedCase{"ZeroWidth", WithField32(kGoodIcon, kEntry + 4, 0)},
        RefusedCase{"NegativeWidth", WithField32(kGoodIcon, kEntry + 4, 0xFFFFFFF0u)},
        RefusedCase{"ZeroHeight", WithField32(kGoodIcon, kEntry + 8, 0)},
        RefusedCase{"BitCountThree", WithField16(kGoodIcon, kEntry + 14, 3)},
        RefusedCase{"TruncatedEntryHeader", std::vector<uint8_t>(kGoodIcon.begin(), kGoodIcon.begin() + kEntry + 10)}),
    [](const auto& info) { return std::string(info.param.name); });

// Decodes the first entry only. It uses EXPECT because gtest's ASSERT macros need a function
// returning void; a failure is recorded and an empty entry comes back.
DecodedIconEntry Decode(const std::vector<uint8_t>& file) {
    const auto directory = ReadIconDirectory(Span(file));
    EXPECT_TRUE(directory);
    if (!directory) return {};
    const auto decoded = DecodeIconBitmapEntry(Span(file), directory->entries[0]);
    EXPECT_TRUE(decoded);
    return decoded.value_or(DecodedIconEntry{});
}

// Row y counts in stored order, which is bottom-up, so y 0 is the lowest row of the picture. In a
// 16-wide entry, (8, 15) starts at byte (15 x 16 + 8) x 4 = 992.
const uint8_t* PixelAt(const DecodedIconEntry& entry, int x, int y) {
    return entry.pixels.data() + (static_cast<size_t>(y) * entry.width + x) * 4;
}

TEST(IconEntryDecodeTest, FourBitsTakeColoursAndMask) {
    // Colour 1 is red with reserved byte 0; the mask makes the left half of each row transparent.
    std::vector<uint8_t> table(16 * 4, 0);
    // Colour 1 starts at byte 4 of the table and red is its third byte. The row bytes 0x11 hold
    // index 1 twice, so every pixel uses this colour.
    table[4 + 2] = 0xFF;
    const auto file = IconFile(1, {BitmapEntry(16, 16, 4, table, Rows(16, 8, 0x11), Rows(16, 4, 0)), PngEntry()});
    std::vector<uint8_t> masked = file;
    // Header and two records (38), info header (40), 16 colours (64) and 16 rows of 8 bytes (128)
    // put the mask at 270. Each mask row is 4 bytes long, and its first byte covers pixels 0 to 7.
    const size_t maskStart = 6 + 32 + 40 + 64 + 16 * 8;
    for (int y = 0; y < 16; ++y) masked[maskStart + y * 4] = 0xFF;  // pixels 0-7 transparent
    const DecodedIconEntry entry = Decode(masked);
    EXPECT_EQ(entry.width, 16);
    EXPECT_EQ(entry.height, 16);
    EXPECT_EQ(entry.pixelFormat, gdip_format::k4bppIndexed);
    // A masked pixel keeps its red and loses only its alpha.
    EXPECT_EQ(std::vector<uint8_t>(PixelAt(entry, 0, 0), PixelAt(entry, 0, 0) + 4),
              (std::vector<uint8_t>{0, 0, 0xFF, 0}));
    EXPECT_EQ(std::vector<uint8_t>(PixelAt(entry, 8, 15), PixelAt(entry, 8, 15) + 4),
              (std::vector<uint8_t>{0, 0, 0xFF, 0xFF}));
}

TEST(IconEntryDecodeTest, TwentyFourBitsOpaqueOrTransparentByMask) {
    const auto rows = Rows(2, 8, 0x40);  // 2 x 2 pixels of 24 bits: 6 bytes padded to 8
    // The mask has one bit a pixel, padded to 4 bytes a row. The two files differ in nothing else,
    // so the alpha can only come from the mask.
    const DecodedIconEntry opaque = Decode(IconFile(1, {BitmapEntry(2, 2, 24, {}, rows, Rows(2, 4, 0x00))}));
    const DecodedIconEntry clear = Decode(IconFile(1, {BitmapEntry(2, 2, 24, {}, rows, Rows(2, 4, 0xFF))}));
    EXPECT_EQ(opaque.pixelFormat, gdip_format::k24bppRgb);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(opaque.pixels[i * 4 + 3], 255) << i;
        EXPECT_EQ(clear.pixels[i * 4 + 3], 0) << i;
        EXPECT_EQ(clear.pixels[i * 4], 0x40) << i;
    }
}

TEST(IconEntryDecodeTest, SixteenBitsWidenFiveBitChannels) {
    const uint16_t pixel = (31 << 10) | (16 << 5);  // red 31, green 16, blue 0
    // The pixel is 0x7E00, stored low byte first and followed by two bytes that pad the row to 4.
    std::vector<uint8_t> rows{static_cast<uint8_t>(pixel), static_cast<uint8_t>(pixel >> 8), 0, 0};
    const DecodedIconEntry entry = Decode(IconFile(1, {BitmapEntry(1, 1, 16, {}, rows, Rows(1, 4, 0))}));
    EXPECT_EQ(entry.pixelFormat, gdip_format::k16bppRgb555);
    // Green 16 widens to 16 x 256 / 31 = 132 and red 31 to 255; the clear mask bit supplies alpha
    // 255.
    EXPECT_EQ(entry.pixels, (std::vector<uint8_t>{0, 132, 255, 255}));
}

TEST(IconEntryDecodeTest, TwoBitsReadTwoBitsAtATimeReportedAsFourBits) {
    std::vector<uint8_t> table(4 * 4, 0);
    for (int i = 0; i < 4; ++i) table[i * 4] = static_cast<uint8_t>(10 * i);  // blue tells the index
    // 0x1B is 00 01 10 11 in binary. The leftmost pixel comes from the highest two bits, so
    // reading from the low end would give the indexes reversed.
    const std::vector<uint8_t> rows{0x1B, 0, 0, 0};                           // indexes 0, 1, 2, 3
    const DecodedIconEntry entry = Decode(IconFile(1, {BitmapEntry(4, 1, 2, table, rows, Rows(1, 4, 0))}));
    EXPECT_EQ(entry.pixelFormat, gdip_format::k4bppIndexed);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(PixelAt(entry, x, 0)[0], 10 * x) << x;
}

TEST(IconEntryDecodeTest, ThirtyTwoBitsKeepTheirAlphaWithoutMask) {
    const std::vector<uint8_t> rows{1, 2, 3, 77};
    // The entry ends after its colour row: a 32-bit entry is accepted without mask bytes, and its
    // alpha of 77 comes through unchanged.
    const DecodedIconEntry entry = Decode(IconFile(1, {BitmapEntry(1, 1, 32, {}, rows, {})}));
    EXPECT_EQ(entry.pixelFormat, gdip_format::k32bppArgb);
    EXPECT_EQ(entry.pixels, rows);
}

TEST(IconEntryDecodeTest, ColourIndexPastTheTableReadsZero) {
    // The row byte 0x1F gives index 1, the last colour present, and then index 15. The latter must
    // read as zero and not pick up the row bytes that follow the short table.
    std::vector<uint8_t> table(2 * 4, 0xEE);  // two colours used of 16
    const DecodedIconEntry entry =
        Decode(IconFile(1, {BitmapEntry(2, 1, 4, table, {0x1F, 0, 0, 0}, Rows(1, 4, 0), 2)}));
    EXPECT_EQ(PixelAt(entry, 0, 0)[0], 0xEE);
    EXPECT_EQ(PixelAt(entry, 1, 0)[0], 0);
}

struct BadEntryCase {
    const char* name;
    std::vector<uint8_t> entry;
};

class IconEntryRefusedTest : public ::testing::TestWithParam<BadEntryCase> {};

TEST_P(IconEntryRefusedTest, DecodesNothing) {
    const auto file = IconFile(1, {GetParam().entry});
    // The record is built by hand instead of read by ReadIconDirectory, so the decoder's own
    // checks are what is tested; a bit count of 3 would already fail in the directory. The byte
    // count is exactly the entry's length.
    IconDirectoryEntry entry{static_cast<uint32_t>(GetParam().entry.size()), 6 + 16, false};
    EXPECT_FALSE(DecodeIconBitmapEntry(Span(file), entry));
}

// Only the 40-byte info header. A used-colour count of 0 stands for all 256 colours of an 8-bit
// picture, whose 1024 table bytes are absent; 257 is over the limit.
std::vector<uint8_t> EightBitHeaderOnly(uint32_t usedColours) { return BitmapEntry(1, 1, 8, {}, {}, {}, usedColours); }

// A 2 x 2 entry of 24 bits needs 16 bytes of rows and 8 of mask: MaskMissing has the rows alone,
// RowsShort just one of them. The stored height counts picture and mask together, so the 1 in
// OneRowHeight halves to 0, and 0x20000 in HugeSize stands for 65536 rows.
INSTANTIATE_TEST_SUITE_P(
    Table, IconEntryRefusedTest,
    ::testing::Values(
        BadEntryCase{"BitCountThree", BitmapEntry(1, 1, 3, std::vector<uint8_t>(32, 0), Rows(1, 4, 0), Rows(1, 4, 0))},
        BadEntryCase{"MaskMissing", BitmapEntry(2, 2, 24, {}, Rows(2, 8, 0), {})},
        BadEntryCase{"RowsShort", BitmapEntry(2, 2, 24, {}, Rows(1, 8, 0), {})},
        BadEntryCase{"ColourTableShort", EightBitHeaderOnly(0)},
        BadEntryCase{"MoreThan256Colours", EightBitHeaderOnly(257)},
        BadEntryCase{"OneRowHeight", WithField32(BitmapEntry(1, 1, 32, {}, Rows(1, 4, 0), {}), 8, 1)},
        // 65536 x 65536 claimed by a few bytes: refused before anything is sized from it.
        BadEntryCase{
            "HugeSize",
            WithField32(WithField32(BitmapEntry(1, 1, 1, Rows(2, 4, 0), Rows(1, 4, 0), Rows(1, 4, 0)), 4, 0x10000), 8,
                        0x20000)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconEntryDecodeTest, EntryReadsStayInsideItsByteCount) {
    // The second entry's bytes follow the first; a first entry whose byte count leaves out its
    // mask must not borrow the second entry's bytes as its mask.
    const auto first = BitmapEntry(2, 2, 24, {}, Rows(2, 8, 0), Rows(2, 4, 0));
    const auto file = IconFile(1, {first, PngEntry()});
    // The 8 bytes taken off are the two mask rows, leaving 56 of 64. They are still in the file,
    // so only a check against the entry's byte count can refuse this.
    IconDirectoryEntry cut{static_cast<uint32_t>(first.size() - 8), 6 + 32, false};
    EXPECT_FALSE(DecodeIconBitmapEntry(Span(file), cut));
}

using test::Bmp32;

TEST(AlphaBmpLayoutTest, TakesBottomUp32BitFile) {
    // 2 x 3 pixels of 4 bytes are exactly 24 bytes. They start after the 14-byte file header and
    // the 40-byte info header, at 54.
    const auto layout = ReadAlphaBmpLayout(Span(Bmp32(2, 3, std::vector<uint8_t>(24, 9))));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->width, 2);
    EXPECT_EQ(layout->height, 3);
    EXPECT_EQ(layout->pixelOffset, 54u);
    EXPECT_EQ(layout->stride, 8u);
}

TEST(AlphaBmpLayoutTest, PixelsStartWhereTheFileHeaderSays) {
    // A gap after the info header (as a colour table would leave): the pixels come after it.
    test::Bmp32Layout gap;
    // The 12 unused bytes move the pixels from 54 to 66; a reader that computed the start from the
    // header sizes would miss them.
    gap.gap = 12;
    const auto layout = ReadAlphaBmpLayout(Span(test::Bmp32File(2, 3, std::vector<uint8_t>(24, 9), gap)));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->pixelOffset, 66u);
    // A larger info header without masks: still plain pixels, after that header.
    test::Bmp32Layout v5;
    // 14 + 124 puts the pixels at 138.
    v5.infoSize = 124;
    const auto large = ReadAlphaBmpLayout(Span(test::Bmp32File(2, 3, std::vector<uint8_t>(24, 9), v5)));
    ASSERT_TRUE(large);
    EXPECT_EQ(large->pixelOffset, 138u);
}

// Colour masks say in which bits each channel lies; only plain pixels are read here.
TEST(AlphaBmpLayoutTest, FilesWithColourMasksAreLeftToTheGeneralDecoder) {
    const std::vector<uint8_t> pixels(24, 9);
    // Each layout gives info header size, compression, masks and gap. The first case has its masks
    // in the same channel order as plain pixels and is refused all the same, so the order of the
    // masks does not matter to the reader.
    const struct {
        const char* name;
        test::Bmp32Layout layout;
    } cases[] = {
        {"MasksAfterTheHeader", {40, 3, {0xFF0000, 0xFF00, 0xFF}, 0}},
        {"MasksInOtherOrder", {40, 3, {0xFF, 0xFF00, 0xFF0000}, 0}},
        {"ElevenElevenTen", {40, 3, {0xFFE00000, 0x1FFC00, 0x3FF}, 0}},
        {"AlphaMasks", {40, 6, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, 0}},
        {"MasksInAV5Header", {124, 3, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, 0}},
        {"RunLength", {40, 1, {}, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(ReadAlphaBmpLayout(Span(test::Bmp32File(2, 3, pixels, c.layout)))) << c.name;
    }
}

class AlphaBmpRefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(AlphaBmpRefusedTest, IsLeftToTheGeneralDecoder) { EXPECT_FALSE(ReadAlphaBmpLayout(Span(GetParam().bytes))); }

// Exactly the 2 x 2 x 4 bytes that the table's files claim, so one byte less or a later start runs
// past the end.
const std::vector<uint8_t> kPixels(16, 0x80);

// Valid files here are 70 bytes long with pixels at 54. PixelsPastTheEnd starts them at 58 and
// would need 74 bytes, PixelsInsideTheInfoHeader starts them at 40, and PixelsShort lacks a single
// byte. WrongMagic writes 0x4D43, stored as the letters CM. CoreHeader declares 12 bytes where at
// least 40 are required.
INSTANTIATE_TEST_SUITE_P(
    Table, AlphaBmpRefusedTest,
    ::testing::Values(RefusedCase{"Empty", {}}, RefusedCase{"WrongMagic", WithField16(Bmp32(2, 2, kPixels), 0, 0x4D43)},
                      RefusedCase{"TwentyFourBits", Bmp32(2, 2, kPixels, 24)},
                      RefusedCase{"TwoPlanes", Bmp32(2, 2, kPixels, 32, 2)},
                      RefusedCase{"TopDown", Bmp32(2, -2, kPixels)}, RefusedCase{"ZeroWidth", Bmp32(0, 2, kPixels)},
                      RefusedCase{"CoreHeader", Bmp32(2, 2, kPixels, 32, 1, 12)},
                      RefusedCase{"PixelsShort", Bmp32(2, 2, std::vector<uint8_t>(15, 0))},
                      RefusedCase{"HeaderOnly", std::vector<uint8_t>{'B', 'M', 0, 0, 0, 0}},
                      // 2^31-1 squared pixels claimed: the 64-bit sum is far past the bytes.
                      RefusedCase{"HugeSize",
                                  WithField32(WithField32(Bmp32(2, 2, kPixels), 18, 0x7FFFFFFF), 22, 0x7FFFFFFF)},
                      // Width x 4 wraps to 0 in 32 bits.
                      RefusedCase{"WrappingStride", WithField32(Bmp32(2, 2, kPixels), 18, 0x40000000)},
                      RefusedCase{"HugeInfoHeader", WithField32(Bmp32(2, 2, kPixels), 14, 0xFFFFFFF0u)},
                      RefusedCase{"PixelsInsideTheInfoHeader", WithField32(Bmp32(2, 2, kPixels), 10, 40)},
                      RefusedCase{"PixelsPastTheEnd", WithField32(Bmp32(2, 2, kPixels), 10, 58)}),
    [](const auto& info) { return std::string(info.param.name); });

// Callers whose literal contains zero bytes pass a std::string with an explicit length, since the
// string would otherwise end at the first zero. That length has to be kept in step when a literal
// is edited.
std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// A file's bytes, whether its size can be read and which, and whether the check refuses it.
struct DeclaredSizeCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // When false, no size may come back and the width and height of the case are not compared.
    bool known;
    uint32_t width, height;
    // Separate from `known`, because an unreadable size is refused only for a BMP.
    bool refused;
};

void ExpectDeclaredSizes(const std::vector<DeclaredSizeCase>& cases) {
    for (const auto& c : cases) {
        const auto size = DeclaredPictureSize(Span(c.bytes));
        EXPECT_EQ(static_cast<bool>(size), c.known) << c.name;
        if (size) {
            EXPECT_EQ(size->width, c.width) << c.name;
            EXPECT_EQ(size->height, c.height) << c.name;
        }
        EXPECT_EQ(FailsDeclaredSizeCheck(Span(c.bytes)), c.refused) << c.name;
    }
}

TEST(DeclaredPictureSizeTest, ReadsPngGifAndBmpHeaders) {
    // The limit is 16384 x 16384 = 268435456 pixels in all, not a limit on each side: BmpHuge, at
    // 65536 x 2, passes, while GifHuge, at 65535 x 65535, does not. BmpHugeBoth has a height of
    // -2^31, whose magnitude fits only in an unsigned field. A JPEG segment length counts its own
    // two bytes, so the 0 in JpegZeroLength cannot be stepped over, and the frame header behind it
    // must not be used.
    ExpectDeclaredSizes({
        {"Png", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x01\x2c\0\0\0\xc8", 24)), true, 300, 200, false},
        {"PngHuge", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\x7f\xff\xff\xff\x7f\xff\xff\xff", 24)), true,
         0x7FFFFFFF, 0x7FFFFFFF, true},
        {"PngShort", Bytes(std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16)), false, 0, 0, false},
        {"Gif", Bytes(std::string("GIF89a\x03\0\x02\0", 10)), true, 3, 2, false},
        {"GifHuge", Bytes(std::string("GIF87a\xff\xff\xff\xff", 10)), true, 65535, 65535, true},
        {"BmpTopDown", test::Bmp32(2, -3, std::vector<uint8_t>(24, 0)), true, 2, 3, false},
        {"BmpHuge", WithField32(test::Bmp32(2, 2, {}), 18, 0x10000), true, 0x10000, 2, false},
        {"BmpHugeBoth", WithField32(WithField32(test::Bmp32(2, 2, {}), 18, 0x10000), 22, 0x80000000u), true, 0x10000,
         0x80000000u, true},
        {"Other", Bytes("RIFF"), false, 0, 0, false},
        // JPEG: an APP0 segment, then SOF0 with height 200 and width 300.
        {"Jpeg", Bytes(std::string("\xff\xd8\xff\xe0\0\x04\0\0\xff\xc0\0\x11\x08\0\xc8\x01\x2c\x03", 18)), true, 300,
         200, false},
        {"JpegHuge", Bytes(std::string("\xff\xd8\xff\xc2\0\x11\x08\xff\xff\xff\xff\x03", 12)), true, 65535, 65535,
         true},
        {"JpegNoFrame", Bytes(std::string("\xff\xd8\xff\xe0\0\x10", 6)), false, 0, 0, false},
        {"JpegZeroLength", Bytes(std::string("\xff\xd8\xff\xe0\0\0\xff\xc0\0\x11\x08\0\x01\0\x01", 15)), false, 0, 0,
         false},
        // TIFF: the first directory at 8 with a SHORT width and a LONG length, either byte order.
        {"TiffLittle",
         Bytes(std::string("II*\0\x08\0\0\0\x02\0"
                           "\0\x01\x03\0\x01\0\0\0\x40\x01\0\0"
                           "\x01\x01\x04\0\x01\0\0\0\xf0\0\0\0",
                           34)),
         true, 320, 240, false},
        {"TiffBigHuge",
         Bytes(std::string("MM\0*\0\0\0\x08\0\x02"
                           "\x01\0\0\x04\0\0\0\x01\0\x01\0\0"
                           "\x01\x01\0\x04\0\0\0\x01\0\x01\0\0",
                           34)),
         true, 65536, 65536, true},
        {"TiffDirectoryPastEnd", Bytes(std::string("II*\0\xff\xff\0\0", 8)), false, 0, 0, false},
    });
}

// Cuts a file short; a count above the present size would add zero bytes instead.
std::vector<uint8_t> FirstBytes(std::vector<uint8_t> bytes, size_t count) {
    bytes.resize(count);
    return bytes;
}

// A BMP file's headers with an info header of `infoSize` bytes: the 12-byte OS/2 1.x header keeps
// width, height, planes and bit count in 16 bits, every other one width and height in 32 bits.
std::vector<uint8_t> BmpHeaders(uint32_t infoSize, int32_t width, int32_t height) {
    std::vector<uint8_t> out{'B', 'M'};
    test::PutLe32(out, 14 + infoSize);  // the file's size: headers, no pixels
    test::PutLe32(out, 0);
    test::PutLe32(out, 14 + infoSize);
    test::PutLe32(out, infoSize);
    if (infoSize == 12) {
        // PutLe16 keeps the low 16 bits, so 0xFFFF is stored whole and has to read back as 65535,
        // not as -1.
        test::PutLe16(out, static_cast<uint32_t>(width));
        test::PutLe16(out, static_cast<uint32_t>(height));
    } else {
        test::PutLe32(out, static_cast<uint32_t>(width));
        test::PutLe32(out, static_cast<uint32_t>(height));
    }
    test::PutLe16(out, 1);  // planes
    test::PutLe16(out, 8);  // bits per pixel
    // Pads long headers with zeros and trims short ones: for length 13 the 30 bytes written so far
    // become 27. The lower bound of 12 keeps the length field in the file even when that length is
    // 0.
    out.resize(14 + std::max<uint32_t>(infoSize, 12), 0);
    return out;
}

// The size fields lie where the info header's length puts them. An OS/2 1.x file read as a
// Windows one would declare 127 + 64 x 65536 by 1 + 8 x 65536 pixels, and be refused.
TEST(DeclaredPictureSizeTest, ReadsBmpSizeWhereItsInfoHeaderPutsIt) {
    // Os2CoreShort keeps 21 bytes, one byte into the height at 20, and InfoSizeCut keeps 17, three
    // of the four length bytes at 14. Only the height drops its sign: a width of -300 reads as
    // 0xFFFFFED4, and times 200 that is far over the limit. The lengths 16, 64, 108 and 124 are
    // accepted, while 13, 100 and 125 lie between or beyond them and are refused although the
    // files carry ordinary sizes.
    ExpectDeclaredSizes({
        {"Os2Core", BmpHeaders(12, 127, 64), true, 127, 64, false},
        {"Os2CoreWidest", BmpHeaders(12, 0xFFFF, 1), true, 0xFFFF, 1, false},
        {"Os2CoreHuge", BmpHeaders(12, 0xFFFF, 0xFFFF), true, 0xFFFF, 0xFFFF, true},  // 16-bit, no sign
        {"Os2CoreShort", FirstBytes(BmpHeaders(12, 127, 64), 21), false, 0, 0, true},
        {"Os2Second16", BmpHeaders(16, 127, 64), true, 127, 64, false},
        {"Os2Second64", BmpHeaders(64, 127, -64), true, 127, 64, false},
        {"Info40", BmpHeaders(40, 300, 200), true, 300, 200, false},
        {"Info40TopDown", BmpHeaders(40, 300, -200), true, 300, 200, false},
        {"Info52", BmpHeaders(52, 300, 200), true, 300, 200, false},
        {"Info56TopDown", BmpHeaders(56, 300, -200), true, 300, 200, false},
        {"V4", BmpHeaders(108, 300, 200), true, 300, 200, false},
        {"V4TopDownHuge", BmpHeaders(108, 0x10000, -0x10000), true, 0x10000, 0x10000, true},
        {"V5", BmpHeaders(124, 300, -200), true, 300, 200, false},
        {"V5Huge", BmpHeaders(124, 0x10000, 0x10000), true, 0x10000, 0x10000, true},
        {"V5NegativeWidth", BmpHeaders(124, -300, 200), true, 0xFFFFFED4u, 200, true},
        // Lengths that place the size nowhere known: the check cannot read it, and refuses.
        {"InfoSize0", BmpHeaders(0, 300, 200), false, 0, 0, true},
        {"InfoSize13", BmpHeaders(13, 300, 200), false, 0, 0, true},
        {"InfoSize100", BmpHeaders(100, 300, 200), false, 0, 0, true},
        {"InfoSize125", BmpHeaders(125, 300, 200), false, 0, 0, true},
        {"InfoSizeHuge", WithField32(BmpHeaders(40, 300, 200), 14, 0xFFFFFFFFu), false, 0, 0, true},
        {"InfoSizeCut", FirstBytes(BmpHeaders(40, 300, 200), 17), false, 0, 0, true},
    });
}

}  // namespace
}  // namespace pelmora
