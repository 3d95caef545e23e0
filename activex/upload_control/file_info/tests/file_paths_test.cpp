/*
 * Checks the path rules against an in-memory folder tree, so no real disk is touched. Disk turns a
 * map of full paths into an EntryFinder, and the folder tests pass that finder to the code they
 * call. The last test needs no finder, because those rules work on text alone.
 */
#include "activex/upload_control/file_info/file_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <map>

using namespace pelmora;

namespace {

// Folders and files as the directory search reports them, by the path asked for (any case).
EntryFinder Disk(std::map<std::wstring, FoundEntry> entries) {
    // The map is captured by copy, because the finder is used after Disk has returned.
    return [entries](const std::wstring& path) -> std::optional<FoundEntry> {
        for (const auto& [key, entry] : entries)
            if (key.size() == path.size() && std::equal(key.begin(), key.end(), path.begin(), [](wchar_t a, wchar_t b) {
                    return towlower(a) == towlower(b);
                }))
                return entry;
        return std::nullopt;
    };
}

}  // namespace

TEST(LongFolderPath, DrivesSharesAndFoldersAsTheSearchNamesThem) {
    const EntryFinder disk = Disk({{L"C:\\Program Files", {L"Program Files", true}},
                                   {L"C:\\Program Files\\My App", {L"My App", true}},
                                   {L"C:\\a.txt", {L"a.txt", false}},
                                   {L"\\\\srv\\share\\docs", {L"Docs", true}}});
    struct Case {
        const wchar_t* path;
        const wchar_t* longForm;
    } const cases[] = {
        {L"c:\\", L"C:\\"},
        {L"c:", L"C:"},
        {L"c:\\progra~1\\", L""},  // 8.3 names are not searched here: not found
        {L"c:\\program files\\my app\\", L"C:\\Program Files\\My App"},
        {L"c:\\program files", L"C:\\Program Files"},
        {L"\\\\srv\\share", L"\\\\srv\\share"},
        {L"\\\\srv\\share\\docs\\", L"\\\\srv\\share\\Docs"},
        {L"c:\\a.txt", L""},  // a file is no folder
        {L"c:\\missing\\my app", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LongFolderPath(c.path, disk), c.longForm) << testing::PrintToString(std::wstring(c.path));
}

TEST(LongFolderOf, FolderOfAFullPathEndsWithABackslash) {
    const EntryFinder disk = Disk({{L"C:\\Dir", {L"Dir", true}}});
    EXPECT_EQ(LongFolderOf(L"c:\\a.txt", disk), L"C:\\");
    EXPECT_EQ(LongFolderOf(L"c:\\dir\\a.txt", disk), L"C:\\Dir\\");
    // A bare name has no folder part, which gives no value rather than an empty string.
    EXPECT_EQ(LongFolderOf(L"a.txt", disk), std::nullopt);
}

TEST(FilePathRules, ExtensionShortFolderAndTypeName) {
    EXPECT_EQ(FileExtensionOf(L"a.b.Txt"), L"Txt");
    EXPECT_EQ(FileExtensionOf(L"README"), L"");
    EXPECT_EQ(ShortFolderOf(L"C:\\PROGRA~1\\LONGFI~1.TXT", L"LONGFI~1.TXT"), L"C:\\PROGRA~1\\");
    EXPECT_EQ(TypeNameOrFallback(L"Text Document", L"txt"), L"Text Document");
    // A type name of blanks counts as missing, so the extension in capitals takes its place.
    EXPECT_EQ(TypeNameOrFallback(L"  ", L"abc"), L"ABC File");
    EXPECT_EQ(TypeNameOrFallback(L"", L""), L"File");
}
