// File functions against the real (Wine) file system.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "activex/core/general/text_detect.h"
#include "activex/core/general_win/file_functions.h"
#include "common/win/owners.h"

using namespace pelmora;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own under the temporary folder. The process id in its
// name keeps test programs running at the same time apart.
class FileFunctions : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("pelmora-files-" + std::to_string(GetCurrentProcessId()));
        // Clears what an earlier process with the same id may have left behind; leftovers would
        // upset the counts in the listing test.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // The overload taking an error code does not throw for file system errors, so a folder
        // that cannot be removed does not fail a test that has already passed.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    // The trailing backslash lets a name be appended directly, and it is the form in which the
    // tests hand folders to ListFiles and DeleteFolder.
    std::wstring Folder() const { return root_.wstring() + L"\\"; }
    std::wstring Write(const std::wstring& name, const std::string& bytes) const {
        const fs::path path = root_ / name;
        fs::create_directories(path.parent_path());
        // Binary mode keeps the bytes exactly as given, with no line end translation. The stream
        // is a temporary, so the file is closed before its path is returned and can be opened at
        // once.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.wstring();
    }

    fs::path root_;
};

}  // namespace

TEST_F(FileFunctions, ExistenceAndAllowedFiles) {
    const std::wstring picture = Write(L"Photo.JPG", "x");
    fs::create_directories(root_ / L"folder.jpg");
    EXPECT_TRUE(FileExists(picture));
    EXPECT_FALSE(FolderExists(picture));
    EXPECT_TRUE(FolderExists(Folder() + L"folder.jpg"));
    EXPECT_FALSE(FileExists(L""));
    // The extension is compared without regard to case: Photo.JPG matches jpg in the list. A
    // folder with a fitting name and a missing file are both refused below.
    EXPECT_TRUE(IsAllowedFile(picture, L"gif|jpg"));
    EXPECT_FALSE(IsAllowedFile(Folder() + L"folder.jpg", L"jpg"));
    EXPECT_FALSE(IsAllowedFile(Folder() + L"missing.jpg", L"jpg"));
    EXPECT_FALSE(IsAllowedFile(picture, L"png"));
    // Names outside the ANSI code page are found through the wide calls.
    const std::wstring wide = Write(L"\u56fe\u7247.png", "x");
    EXPECT_TRUE(IsAllowedFile(wide, L"png"));
}

TEST_F(FileFunctions, ListFilesFiltersAndKeepsTheListWhenNothingMatches) {
    Write(L"slide1.gif", "1");
    Write(L"Slide11.gif", "2");
    Write(L"slide2.gif", "3");
    fs::create_directories(root_ / L"x1.gif");
    std::vector<std::wstring> names{L"caller's"};
    // The pattern 1.GIF fits slide1.gif and Slide11.gif in any case, but not slide2.gif. The
    // folder x1.gif would fit by name and is left out because it is no file. The caller's old
    // entry is replaced.
    EXPECT_EQ(ListFiles(names, Folder(), L"", L"1.GIF"), 2);
    // The order of the listing is not part of what is tested. After sorting, the capital S comes
    // before the small s.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::wstring>{L"Slide11.gif", L"slide1.gif"}));

    names = {L"caller's"};
    EXPECT_EQ(ListFiles(names, Folder(), L"none", L""), 0);
    EXPECT_EQ(names, std::vector<std::wstring>{L"caller's"});
    // A missing folder is an error, unlike a folder in which nothing matches, which answers 0 and
    // leaves the list alone.
    EXPECT_THROW(ListFiles(names, Folder() + L"missing\\", L"", L""), std::exception);
}

TEST_F(FileFunctions, DeleteFolderRemovesProtectedEntriesAndSkipsLockedOnes) {
    const std::wstring hidden = Write(L"tree\\hidden.txt", "h");
    const std::wstring readOnly = Write(L"tree\\sub\\ro.txt", "r");
    ASSERT_TRUE(SetFileAttributesW(hidden.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    // The subfolder itself is read-only too, so the attribute has to be dealt with on folders as
    // well as on files.
    ASSERT_TRUE(SetFileAttributesW((Folder() + L"tree\\sub").c_str(), FILE_ATTRIBUTE_READONLY));
    DeleteFolder(Folder() + L"tree\\");
    EXPECT_FALSE(FolderExists(Folder() + L"tree"));

    const std::wstring locked = Write(L"busy\\inner\\locked.txt", "l");
    const std::wstring other = Write(L"busy\\other.txt", "o");
    // Share mode 0 keeps anyone else from opening the file, for deletion too, while holder lives.
    // As a local it closes before TearDown, which can then remove the tree.
    const UniqueFile holder(CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(holder);
    // One locked file must not stop the rest: other.txt goes, while locked.txt and the folders
    // above it stay, and the call does not throw.
    DeleteFolder(Folder() + L"busy\\");
    EXPECT_FALSE(FileExists(other));
    EXPECT_TRUE(FileExists(locked));
    EXPECT_TRUE(FolderExists(Folder() + L"busy"));
}

// Each row gives the raw bytes, the text they must decode to and the encoding reported back. The
// utf16 row passes its length, 6, because the bytes hold zeros. In cut.htm, E4 B8 begins a
// three-byte UTF-8 character whose last byte is missing, so the file is read as ANSI, one
// character per byte. An empty file leaves the code at kDetectEncoding.
TEST_F(FileFunctions, ReadTextDetectsTheEncoding) {
    struct Case {
        const wchar_t* name;
        std::string bytes;
        std::wstring text;
        int32_t code;
    } const cases[] = {
        {L"ansi.htm", "caf\xE9", L"caf\u00e9", kAnsi},  // code page 1252 under the tests' locale
        {L"utf8.htm", "caf\xC3\xA9 \xE4\xB8\xAD", L"caf\u00e9 \u4e2d", kUtf8},
        {L"utf8bom.htm", "\xEF\xBB\xBFok", L"ok", kUtf8WithMark},
        {L"utf16.htm", std::string("\xFF\xFEh\0i\0", 6), L"hi", kUtf16LE},
        {L"cut.htm", "ab\xE4\xB8", L"ab\u00e4\u00b8", kAnsi},
        {L"empty.htm", "", L"", kDetectEncoding},
    };
    for (const Case& c : cases) {
        // Reset for every row, since the call writes its finding into the same variable.
        int32_t code = kDetectEncoding;
        EXPECT_EQ(ReadTextAuto(Write(c.name, c.bytes), code), c.text) << c.name;
        EXPECT_EQ(code, c.code) << c.name;
    }
    int32_t code = kDetectEncoding;
    EXPECT_EQ(ReadTextAuto(Folder() + L"missing.htm", code), L"");
    EXPECT_EQ(code, kDetectEncoding);
    EXPECT_EQ(ReadTextFile(Write(L"again.htm", "\xEF\xBB\xBFx")), L"x");
}

TEST_F(FileFunctions, WholeFilesWrittenAndReadAsBytesTellWhyTheyFail) {
    const std::wstring path = Write(L"bytes.bin", std::string(300, 'x'));
    // The explicit length keeps the zero byte and what follows it; without it the string would end
    // after the a.
    const std::string bytes("a\0b\xFF", 4);
    ASSERT_TRUE(WriteFileBytes(path, bytes.data(), bytes.size()));  // replaces the longer file
    std::string read = "caller's";
    ASSERT_TRUE(ReadFileBytes(path, read));
    EXPECT_EQ(read, bytes);
    // A null pointer is accepted with size 0 and leaves an empty file. Reading that succeeds and
    // must clear the 4 bytes still held in read.
    ASSERT_TRUE(WriteFileBytes(path, nullptr, 0));
    ASSERT_TRUE(ReadFileBytes(path, read));
    EXPECT_EQ(read, "");

    // Clearing the last error first proves that the code checked below was set by this call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(ReadFileBytes(Folder() + L"missing.bin", read));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    SetLastError(ERROR_SUCCESS);
    // Here the folder is missing, not just the file, so the system reports a different code than
    // for the read above.
    EXPECT_FALSE(WriteFileBytes(Folder() + L"missing\\bytes.bin", bytes.data(), bytes.size()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}
