// The file-information class over real files of the test's own temporary folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "activex/upload_control/file_info_win/file_information.h"

using namespace pelmora;

namespace {

// GetTempPathW ends its result with a backslash, so names can be appended directly. EXPECT is used
// because a fatal assertion cannot stand in a function that returns a value.
std::wstring TempFolder() {
    wchar_t temp[MAX_PATH] = {};
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    return temp;
}

// The stream is a temporary that closes at the end of the statement, so the full size is on disk
// before the path is returned. A file left by an earlier run is truncated.
std::wstring MakeFile(const std::wstring& name, size_t size) {
    const std::wstring path = TempFolder() + name;
    std::ofstream(std::filesystem::path(path), std::ios::binary) << std::string(size, 'x');
    return path;
}

}  // namespace

TEST(FileInformation, DescribesAFile) {
    const std::wstring path = MakeFile(L"Info Sample.abc", 1500);
    FileInformation info;
    info.SetFullPathName(path);
    ASSERT_TRUE(info.FileExists());
    EXPECT_TRUE(info.PathExists());
    EXPECT_EQ(info.FileName(), L"Info Sample.abc");
    EXPECT_EQ(info.FileExtension(), L"abc");
    EXPECT_EQ(info.FileSize(), 1500u);
    EXPECT_EQ(info.FilePath().back(), L'\\');
    EXPECT_EQ(info.FullPathName(), info.FilePath() + info.FileName());
    // Holds even where no type is registered for this extension, because the fallback builds a
    // name from it.
    EXPECT_FALSE(info.TypeName().empty());
    // A time that failed to convert would be all zeros, so the year tells a real time from a
    // failed one.
    EXPECT_GT(info.ModifyTime().wYear, 2000);
    EXPECT_EQ(info.ModifyTime().wMilliseconds, 0);
}

TEST(FileInformation, AMissingPathKeepsTheLastDescription) {
    const std::wstring path = MakeFile(L"kept.txt", 10);
    FileInformation info;
    info.SetFullPathName(path);
    ASSERT_TRUE(info.FileExists());
    // Refresh finds nothing and returns early: the new path is stored, while the name and the 10
    // bytes still belong to kept.txt.
    info.SetFullPathName(TempFolder() + L"no such file.txt");
    EXPECT_FALSE(info.FileExists());
    EXPECT_TRUE(info.PathExists());
    EXPECT_EQ(info.FullPathName(), TempFolder() + L"no such file.txt");
    EXPECT_EQ(info.FileName(), L"kept.txt");
    EXPECT_EQ(info.FileSize(), 10u);
}

TEST(FileInformation, AWildcardDescribesItsFirstMatch) {
    // The unusual extension keeps other files in the shared temporary folder from matching the
    // pattern first.
    MakeFile(L"only.wildcardtest", 3);
    FileInformation info;
    info.SetFullPathName(TempFolder() + L"*.wildcardtest");
    ASSERT_TRUE(info.FileExists());
    EXPECT_EQ(info.FileName(), L"only.wildcardtest");
    EXPECT_EQ(info.FullPathName(), info.FilePath() + L"only.wildcardtest");
}

TEST(FileInformation, TimesAndAttributesChange) {
    const std::wstring path = MakeFile(L"changes.txt", 5);
    FileInformation info;
    info.SetFullPathName(path);
    // The day of the week can stay zero, because the conversion to a file time ignores it.
    SYSTEMTIME when{};
    when.wYear = 2021;
    when.wMonth = 3;
    when.wDay = 14;
    when.wHour = 15;
    when.wMinute = 9;
    when.wSecond = 26;
    EXPECT_TRUE(info.SetTime(FileTimeKind::LastWrite, when));
    EXPECT_EQ(info.ModifyTime().wYear, 2021);
    EXPECT_EQ(info.ModifyTime().wMonth, 3);
    EXPECT_EQ(info.ModifyTime().wDay, 14);
    // The hour survives because both directions between local time and UTC apply the same current
    // offset.
    EXPECT_EQ(info.ModifyTime().wHour, 15);
    EXPECT_EQ(info.ModifyTime().wSecond, 26);

    EXPECT_TRUE(info.SetAttributeFlag(FILE_ATTRIBUTE_READONLY, true));
    EXPECT_TRUE(info.HasAttribute(FILE_ATTRIBUTE_READONLY));
    // Besides testing the off switch, this lets MakeFile write the same file again on a later run.
    EXPECT_TRUE(info.SetAttributeFlag(FILE_ATTRIBUTE_READONLY, false));
    EXPECT_FALSE(info.HasAttribute(FILE_ATTRIBUTE_READONLY));
    const DWORD before = info.Attributes();
    // Temporary is outside the switchable set, so the call is refused before it reaches the
    // system.
    EXPECT_FALSE(info.SetAttributeFlag(FILE_ATTRIBUTE_TEMPORARY, true));
    EXPECT_EQ(info.Attributes(), before);

    // A fresh object has found no file, so SetTime returns before it tries to open anything.
    FileInformation missing;
    EXPECT_FALSE(missing.SetTime(FileTimeKind::LastWrite, when));
}

TEST(FileInformation, FormatFileDateJoinsDateAndTime) {
    SYSTEMTIME when{};
    when.wYear = 2021;
    when.wMonth = 3;
    when.wDay = 14;
    when.wHour = 15;
    when.wMinute = 9;
    when.wSecond = 26;
    const std::wstring text = FormatFileDate(when);
    // The wording and order follow the user's locale, so only the year and the joining space are
    // checked.
    EXPECT_NE(text.find(L"2021"), std::wstring::npos) << testing::PrintToString(text);
    EXPECT_NE(text.find(L" "), std::wstring::npos);
}
