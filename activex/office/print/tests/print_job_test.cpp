// The job's settings, file names, tags and progress counts.
#include <gtest/gtest.h>

#include <set>

#include "activex/office/print/print_job.h"

namespace pelmora {
namespace {

// The trailing backslash belongs to the folder: names are appended to it directly, with no
// separator added.
const std::wstring kFolder = L"C:\\Temp\\Pelmora\\";
const std::wstring kStamp = L"20240301101500123";

TEST(PrintJobSettings, TheEightValuesInTheirOrder) {
    // The order is part of the result: the colour test below finds file_format at index 0 and
    // color at index 5.
    const std::vector<SettingValue> expected = {
        {L"file_format", L"png"}, {L"originalname", L"false"}, {L"jobid", L"false"}, {L"file_name", kStamp},
        {L"jpg_quality", L"100"}, {L"color", L"24"},           {L"path", kFolder},   {L"load_extapp", L"false"},
    };
    EXPECT_EQ(PrintJobSettings(L"png", kStamp, kFolder), expected);
}

TEST(PrintJobSettings, ColourIs8OnlyForGif) {
    // Only the colour depends on the type; the type itself is passed on unchanged as the first
    // value.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {{L"gif", L"8"}, {L"jpg", L"24"}, {L"png", L"24"}};
    for (const auto& [type, colour] : cases) {
        const auto settings = PrintJobSettings(type, kStamp, kFolder);
        EXPECT_EQ(settings.at(0).second, type);
        EXPECT_EQ(settings.at(5), (SettingValue{L"color", colour})) << type;
    }
}

TEST(ProgressReset, ApicallAndTwoZeroCounts) {
    // The reset clears both counts along with the flag, so numbers of an earlier job can't be
    // taken for this one's.
    const std::vector<SettingValue> expected = {
        {L"progressflag", L"apicall"}, {L"r_filecount", L"0"}, {L"r_pagecount", L"0"}};
    EXPECT_EQ(ProgressReset(), expected);
}

TEST(PrintOutputFiles, NamedByStampUnderscoreAndPlainNumber) {
    EXPECT_EQ(PrintJobFilePrefix(kFolder, kStamp), L"C:\\Temp\\Pelmora\\20240301101500123_");
    EXPECT_EQ(PrintOutputFileName(kFolder, kStamp, 1, L"png"), L"C:\\Temp\\Pelmora\\20240301101500123_1.png");
    // The number isn't padded with zeros, so names sorted as text don't follow the page order:
    // 1000 comes before 2.
    EXPECT_EQ(PrintOutputFileName(kFolder, kStamp, 1000, L"jpg"), L"C:\\Temp\\Pelmora\\20240301101500123_1000.jpg");
}

TEST(PrintOutputTags, OneTagPerExistingOutputInOrder) {
    const std::wstring first = PrintOutputFileName(kFolder, kStamp, 1, L"png");
    const std::wstring third = PrintOutputFileName(kFolder, kStamp, 3, L"png");
    std::vector<std::wstring> asked;
    const std::set<std::wstring> present = {first, third};
    // Each path is recorded, so the test sees that the search goes on past the missing second
    // output: three questions for two tags.
    const std::wstring tags = PrintOutputTags(kFolder, kStamp, 3, L"png", [&](const std::wstring& path) {
        asked.push_back(path);
        return present.count(path) > 0;
    });
    EXPECT_EQ(tags, L"<img src=\"" + first + L"\" border=0><br><img src=\"" + third + L"\" border=0><br>");
    EXPECT_EQ(asked.size(), 3u);
    // The predicate says yes to everything, so with a count of zero or below, the empty text must
    // come from the count alone.
    EXPECT_EQ(PrintOutputTags(kFolder, kStamp, 0, L"png", [](const std::wstring&) { return true; }), L"");
    EXPECT_EQ(PrintOutputTags(kFolder, kStamp, -3, L"png", [](const std::wstring&) { return true; }), L"");
}

TEST(ParseProgressCount, PlainDecimalDigitsThatFit) {
    // Leading zeros are accepted, but a sign, a space or a trailing letter makes the whole text
    // unreadable, not just the part after it. 2147483648 is one more than 32 bits can hold, and
    // the twenty nines don't fit 64 bits either, so overflow has to be noticed while the digits
    // are being added up.
    const std::pair<const wchar_t*, std::optional<int32_t>> cases[] = {
        {L"0", 0},
        {L"3", 3},
        {L"007", 7},
        {L"2147483647", 2147483647},
        {L"", std::nullopt},
        {L"2147483648", std::nullopt},
        {L"-1", std::nullopt},
        {L" 3", std::nullopt},
        {L"3a", std::nullopt},
        {L"99999999999999999999", std::nullopt},
    };
    for (const auto& [text, count] : cases) EXPECT_EQ(ParseProgressCount(text), count) << text;
}

TEST(PrintApplicationChoice, OnlyZeroAndTwoAreKept) {
    // A missing or unknown choice becomes "1" rather than an error. The last case shows that the
    // key's case and the spaces around the value don't matter.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"api:0", L"0"}, {L"api:2", L"2"}, {L"api:1", L"1"}, {L"api:3", L"1"}, {L"", L"1"}, {L"API: 2 ", L"2"},
    };
    for (const auto& [options, choice] : cases) EXPECT_EQ(PrintApplicationChoice(options), choice) << options;
}

}  // namespace
}  // namespace pelmora
