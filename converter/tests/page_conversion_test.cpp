// A page converted a strip of rows at a time gives the bytes of the page converted whole.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "converter/core/page_conversion.h"
#include "converter/image/image_ops.h"
#include "converter/tests/test_support.h"

namespace pelmora::converter {
namespace {

using image::Image;

// The flag sixteenBits concerns only how the BMP file is written: the page is still made at 24
// bits. An importantColours of 0 means that all palette entries count.
struct PageShape {
    const char* name;
    int bpp;
    int width;
    int height;
    bool topDown;
    bool sixteenBits;
    bool greyPalette;
    int importantColours;
};

// Both row orders, every depth the printer may write (plain 32-bit pages are loaded whole by
// either form), odd widths with padded rows, palettes that the colour steps treat apart.
const PageShape kShapes[] = {
    {"24 bits, bottom-up", 24, 37, 29, false, false, false, 0},
    {"24 bits, top-down", 24, 37, 29, true, false, false, 0},
    {"24 bits, narrow", 24, 3, 9, false, false, false, 0},
    {"16 bits", 24, 37, 29, false, true, false, 0},
    {"16 bits, top-down", 24, 37, 29, true, true, false, 0},
    {"8 bits", 8, 37, 29, false, false, false, 0},
    {"8 bits, grey palette", 8, 37, 29, true, false, true, 0},
    {"8 bits, 100 important colours", 8, 37, 29, false, false, false, 100},
    {"4 bits, top-down", 4, 13, 29, true, false, false, 0},
    {"1 bit", 1, 45, 29, false, false, false, 0},
    {"1 bit, top-down, 2 important colours", 1, 45, 29, true, false, false, 2},
    {"32 bits", 32, 37, 29, false, false, false, 0},
};

struct Output {
    const char* format;
    const char* tiff;
    const char* colour;
};

// Each of the 12 outputs is tried with each of the 12 shapes, which makes 144 pairs with four
// conversions apiece.
const Output kOutputs[] = {
    {"jpg", "", "24"},     {"jpg", "", "24g"},    {"jpg", "", "8"},       {"tif", "G4", ""},
    {"tif", "G3", "24"},   {"tif", "LZW", "24"},  {"tif", "LZW", "8"},    {"tif", "LZW", "1"},
    {"tif", "LZW", "24g"}, {"tif", "JPEG", "24"}, {"pdf", "JPEG", "24g"}, {"tif", "JPEG", "1"},
};

Image PageOf(const PageShape& s) {
    Image page = test::MakePage(s.bpp, s.width, s.height);
    if (s.greyPalette) page.Palette() = image::GreyPalette();
    page.importantColours = s.importantColours;
    // The two resolutions differ so that a form which mixed up the axes, or lost one of them,
    // would give other bytes.
    page.xDpi = 200;  // the TIFF resolution comes from this one
    page.yDpi = 120;
    return page;
}

TEST(ConvertPage, StreamedPagesMatchThePagesConvertedWhole) {
    test::TempFolder folder;
    const std::wstring path = folder.Base("job_1");
    for (const PageShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // Written once per shape and then read by every conversion below, so ConvertPage must
        // leave the file in place.
        test::WriteBytes(path, test::BmpBytes(PageOf(shape), shape.topDown, shape.sixteenBits));
        for (const Output& output : kOutputs) {
            SCOPED_TRACE(std::string(output.format) + " " + output.tiff + " " + output.colour);
            test::MapSettings store;
            store.values = {{L"file_format", test::Wide(output.format)},
                            {L"tiff_format", test::Wide(output.tiff)},
                            {L"color", test::Wide(output.colour)}};
            // The strings go through the real settings loader, so the output kind and the TIFF
            // compression come from it and not from the test.
            const ConverterSettings settings = LoadConverterSettings(store);
            const OutputKind kind = OutputKindOf(settings.outputFormat);
            image::SaveOptions save;
            save.jpegQuality = 85;
            save.tiffCompression = settings.tiffCompression;
            // The whole page is the reference. It is made with the same settings and save options
            // as the streamed ones, so only the way of reading differs.
            const ConvertedPage whole = ConvertPage(path, settings, kind, save, PageReading::Whole);
            // Without this check two failed conversions would both hold no bytes and pass as
            // equal.
            ASSERT_TRUE(whole.encoded);
            // Single rows put a strip boundary after every row. Strips of 4 do not divide 29 rows:
            // seven full strips leave a last one with a single row.
            for (int rows : {1, 4, 0}) {
                SCOPED_TRACE(std::to_string(rows) + " rows a strip");
                const ConvertedPage streamed = ConvertPage(path, settings, kind, save, PageReading::Streamed, rows);
                EXPECT_TRUE(streamed.encoded);
                EXPECT_EQ(streamed.bytes, whole.bytes);
            }
        }
    }
}

// Pages that cannot be converted are not, in either form, and the page image stays.
TEST(ConvertPage, StreamedPagesFailWhereWholePagesFail) {
    test::TempFolder folder;
    const std::wstring path = folder.Base("job_1");
    std::vector<uint8_t> truncated = test::BmpBytes(test::MakePage(24, 64, 64), false);
    // The pixels alone take 64 * 64 * 3 = 12288 bytes, so cutting off a third of the file removes
    // only rows and leaves the headers intact. The multiplication comes first to keep the integer
    // division from losing more.
    truncated.resize(truncated.size() * 2 / 3);
    const std::pair<const char*, std::vector<uint8_t>> pages[] = {
        {"truncated", truncated},
        {"no image", {'B', 'M', 1, 2, 3}},
        {"empty", {}},
    };
    test::MapSettings store;
    store.values = {{L"file_format", L"jpg"}};
    const ConverterSettings settings = LoadConverterSettings(store);
    for (const auto& [name, bytes] : pages) {
        SCOPED_TRACE(name);
        test::WriteBytes(path, bytes);
        for (PageReading reading : {PageReading::Streamed, PageReading::Whole}) {
            const ConvertedPage converted = ConvertPage(path, settings, OutputKind::Jpeg, {}, reading);
            EXPECT_FALSE(converted.encoded);
            // Streaming may have encoded some rows before it meets the missing ones, and none of
            // that partial output may be handed back.
            EXPECT_TRUE(converted.bytes.empty());
        }
        // Checked after both forms have failed, so that neither has removed the page it could not
        // convert.
        EXPECT_TRUE(test::Exists(path));
    }
    // A file that does not exist is reported through the same flag and not by an exception.
    EXPECT_FALSE(ConvertPage(folder.Base("missing"), settings, OutputKind::Jpeg, {}).encoded);
}

}  // namespace
}  // namespace pelmora::converter
