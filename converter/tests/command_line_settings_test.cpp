// Argument text, settings texts and output naming.
#include <gtest/gtest.h>

#include "converter/core/command_line.h"
#include "converter/core/job_files.h"
#include "converter/core/settings.h"
#include "converter/tests/test_support.h"

namespace pelmora::converter {
namespace {

// The base path is compared only for rows with a page count, because a count of 0 means there is
// nothing to convert. For those rows the path in the table is not checked.
TEST(ParseArgumentText, FollowsTheOutputStageForm) {
    struct Case {
        std::wstring text;
        std::wstring base;
        int32_t count;
    };
    const Case cases[] = {
        {L"", L"", 0},
        {L"\"C:\\Work\\job\" 3", L"C:\\Work\\job", 3},
        {L"\"C:\\Work\\job\" 1 2", L"C:\\Work\\job", 12},  // blanks dropped from the count
        {L"\"C:\\Work\\job\" 3a", L"C:\\Work\\job", 3},
        {L"\"C:\\Work\\job\" -2", L"C:\\Work\\job", 0},
        {L"\"C:\\Work\\job\" \"4\"", L"C:\\Work\\job", 4},  // later quotes skipped
        {L"C:\\Work\\job\" 2", L"C:\\Work\\job", 2},        // unquoted: the first character stays
        {L"\"C:\\Work\\job 2", L"C:\\Work\\job 2", 0},      // no closing quote
        {L"\"job\" 2147483647", L"job", 2147483647},
        {L"\"job\" 2147483648", L"job", 0},  // beyond 32 bits: no page count
        {L"\"job\" 99999999999999999999", L"job", 0},
        {L"\"job\"", L"job", 0},
    };
    for (const Case& c : cases) {
        const JobParameters job = ParseArgumentText(c.text);
        EXPECT_EQ(job.pageCount, c.count) << test::Narrow(c.text);
        if (c.count) {
            EXPECT_EQ(job.basePath, c.base) << test::Narrow(c.text);
        }
    }
}

// Only the start of the text counts and case matters: G3 fax still gives 3, while g4 and lzw are
// unknown. Unknown text falls back to 5, the code for LZW.
TEST(Settings, CompressionByLeadingCharacters) {
    const std::pair<std::wstring, uint16_t> cases[] = {{L"LZW", 5},  {L"G4", 4},    {L"G3", 3}, {L"G3 fax", 3},
                                                       {L"JPEG", 7}, {L"lzw", 5},   {L"", 5},   {L"G5", 5},
                                                       {L"JPG", 5},  {L"LZWG4", 5}, {L"g4", 5}};
    for (const auto& [text, code] : cases) EXPECT_EQ(CompressionFromText(text), code) << test::Narrow(text);
}

// The text passes through the loader and then EffectiveJpegQuality. Zero and negative values
// become 90, larger ones stop at 100. The row with 256 would give 90 if the number were cut to one
// byte, and the longest row does not fit 32 bits yet still gives 100.
TEST(Settings, JpegQualityDefaultsAndClamps) {
    const std::pair<std::wstring, int> cases[] = {{L"", 90},     {L"0", 90},           {L"1", 1},     {L"50", 50},
                                                  {L"100", 100}, {L"101", 100},        {L"256", 100}, {L"-5", 90},
                                                  {L"75%", 75},  {L"99999999999", 100}};
    for (const auto& [text, quality] : cases) {
        test::MapSettings store;
        store.values[L"jpg_quality"] = text;
        EXPECT_EQ(EffectiveJpegQuality(LoadConverterSettings(store).jpegQuality), quality) << test::Narrow(text);
    }
}

TEST(Settings, ReadsEveryValueAndDefaultsWhenMissing) {
    test::MapSettings store;
    // With nothing stored the loader leaves the quality at 0; the default of 90 is applied later,
    // by EffectiveJpegQuality.
    ConverterSettings empty = LoadConverterSettings(store);
    EXPECT_EQ(empty.tiffCompression, 5);
    EXPECT_EQ(empty.outputFormat, L"");
    EXPECT_EQ(empty.jpegQuality, 0);
    EXPECT_FALSE(empty.joinPages);
    EXPECT_FALSE(empty.startApplication);
    EXPECT_EQ(empty.colourMode, L"");
    EXPECT_EQ(empty.application, L"");

    // The two switches are spelled differently on purpose: capitals and a trailing blank must not
    // keep a value from being read as true.
    store.values = {{L"tiff_format", L"G4"},
                    {L"file_format", L"pdf"},
                    {L"jpg_quality", L"80"},
                    {L"multipage", L"True"},
                    {L"load_extapp", L"TRUE "},
                    {L"color", L"24g"},
                    {L"extapp", L"C:\\a b\\viewer.exe"}};
    ConverterSettings s = LoadConverterSettings(store);
    EXPECT_EQ(s.tiffCompression, 4);
    EXPECT_EQ(s.outputFormat, L"pdf");
    EXPECT_EQ(s.jpegQuality, 80);
    EXPECT_TRUE(s.joinPages);
    EXPECT_TRUE(s.startApplication);
    EXPECT_EQ(s.colourMode, L"24g");
    EXPECT_EQ(s.application, L"C:\\a b\\viewer.exe");
}

// Page numbers start at 1 and are not padded. The format is matched by its first three characters,
// in lower case: bmpx is still BMP, while TIF and jp name no format. Both pdf and tiff produce
// TIFF files with the extension tif, and a joined file carries no page number.
TEST(JobFiles, NamesByPageNumber) {
    EXPECT_EQ(PageImagePath(L"C:\\Work\\job", 1), L"C:\\Work\\job_1");
    EXPECT_EQ(OutputPath(L"C:\\Work\\job", 12, OutputKind::Jpeg), L"C:\\Work\\job_12.jpg");
    EXPECT_EQ(OutputPath(L"C:\\Work\\job", 3, OutputKindOf(L"pdf")), L"C:\\Work\\job_3.tif");
    EXPECT_EQ(IntermediateTiffPath(L"C:\\Work\\job", 2), L"C:\\Work\\job_2.tmp");
    EXPECT_EQ(JoinedTiffPath(L"C:\\Work\\job"), L"C:\\Work\\job.tif");
    EXPECT_EQ(OutputKindOf(L"tiff"), OutputKind::Tiff);
    EXPECT_EQ(OutputKindOf(L"TIF"), OutputKind::None);
    EXPECT_EQ(OutputKindOf(L"jp"), OutputKind::None);
    EXPECT_EQ(OutputKindOf(L""), OutputKind::None);
    EXPECT_EQ(OutputKindOf(L"bmpx"), OutputKind::Bmp);
}

}  // namespace
}  // namespace pelmora::converter
