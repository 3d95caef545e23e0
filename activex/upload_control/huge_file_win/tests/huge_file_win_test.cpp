// The large-file reader over the system's file functions: its handle, sizes and positions past
// 4 GB, names outside the ANSI code page, files that others hold; typed values past 4 GB, text
// through the ANSI code page, the end of a file and files opened for reading only; which entries
// count as read-only files.
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/upload_control/huge_file/huge_binary_file.h"
#include "activex/upload_control/huge_file/huge_file_block_source.h"
#include "activex/upload_control/huge_file_win/read_only_file.h"
#include "activex/upload_control/huge_file_win/win_file_calls.h"
#include "common/win/owners.h"

using namespace pelmora;

namespace {

// GetTempPathW returns a path ending in a backslash, so the name is appended directly. Names are
// fixed, and WinFileCalls keeps the bytes of an existing file when creating, so each test deletes
// its files at the end.
std::wstring TempPath(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    return std::wstring(temp) + name;
}

// Runs the body and hands back the HugeFileError it threw, by value, so that a test can check
// several of its parts. When nothing is thrown the result is built with number 0, which makes a
// comparison with an expected error number fail. Exceptions of other types pass through to the
// test framework.
template <typename Body>
HugeFileError ErrorOf(Body body) {
    try {
        body();
    } catch (const HugeFileError& error) {
        return error;
    }
    return HugeFileError(0, L"");
}

// The handle closes when the helper returns, so the file is free for the test. ASSERT_TRUE needs a
// function returning void, and on failure it leaves only this helper, not the calling test.
void MakeFile(const std::wstring& path, DWORD attributes) {
    const UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr));
    ASSERT_TRUE(file) << GetLastError();
}

// CreateDirectoryW takes no attributes, so they are set in a second call. A folder left from an
// earlier run makes the first call fail.
void MakeFolder(const std::wstring& path, DWORD attributes) {
    ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr)) << GetLastError();
    ASSERT_TRUE(SetFileAttributesW(path.c_str(), attributes)) << GetLastError();
}

}  // namespace

// Both offsets exceed 32 bits: the size is 5368709220 and the mark sits at 4294967313. Cut to 32
// bits, the mark's position would become 17, so a truncated offset anywhere on the way would miss
// the mark or report a wrong size.
TEST(HugeBinaryFileWin, SizesAndReadsPast4GigabytesOfASparseFile) {
    const std::wstring path = TempPath(L"sparse.bin");
    const int64_t size = (int64_t{5} << 30) + 100;
    const int64_t markAt = (int64_t{4} << 30) + 17;
    WinFileCalls calls;
    {
        HugeBinaryFile writer(calls);
        ASSERT_TRUE(writer.OpenFile(path, true, false));
        EXPECT_EQ(writer.SetFileSize(size), size);  // no data written: the file stays sparse
        EXPECT_EQ(writer.PutDataAtPosition({'m', 'a', 'r', 'k'}, 0, 4, markAt), 4);
        writer.CloseFile();
    }
    HugeBinaryFile reader(calls);
    ASSERT_TRUE(reader.OpenFile(path, false, true));
    EXPECT_EQ(reader.FileSize(), size);
    // Filled with 0xEE so that the zeros expected below must come from the file and not from the
    // buffer's initial state.
    std::vector<uint8_t> buffer(8, 0xEE);
    EXPECT_EQ(reader.GetDataFromPosition(markAt - 2, buffer, 0, 8), 8);
    // Two zero bytes before the mark, its four letters and two zero bytes after it. The explicit
    // length 8 is needed because a plain literal would end at its first zero byte.
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string("\0\0mark\0\0", 8));
    // Only 3 bytes remain from here, so the count is short without an error; a start 10 bytes past
    // the end yields 0. The typed getters raise an error in the same situation.
    EXPECT_EQ(reader.GetDataFromPosition(size - 3, buffer, 0, 8), 3);
    EXPECT_EQ(reader.GetDataFromPosition(size + 10, buffer, 0, 8), 0);
    reader.CloseFile();

    const std::optional<int64_t> bytes = HugeFileBytes(calls, path);
    EXPECT_EQ(bytes, size);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// Hands the reader's handle straight to a system function. The value 5 shows that it refers to the
// file just written; once the file is closed, asking for the handle raises kHugeFileNotOpen.
TEST(HugeBinaryFileWin, FileHandleIsTheSystemsHandleOfTheOpenFile) {
    const std::wstring path = TempPath(L"handle.bin");
    WinFileCalls calls;
    HugeBinaryFile reader(calls);
    ASSERT_TRUE(reader.OpenFile(path, true, false));
    reader.PutDataAllOfBuffer({1, 2, 3, 4, 5});
    const auto handle = reinterpret_cast<HANDLE>(reader.FileHandle());
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(handle, &size));
    EXPECT_EQ(size.QuadPart, 5);
    reader.CloseFile();
    EXPECT_EQ(ErrorOf([&] { reader.FileHandle(); }).Number(), kHugeFileNotOpen);
    EXPECT_TRUE(DeleteFileW(path.c_str()));  // the handle was closed with the reader
}

TEST(HugeBinaryFileWin, NameOutsideTheAnsiCodePageOpensAndReads) {
    // Mixes Chinese, Thai and accented Latin characters, which no single-byte Windows code page
    // holds together, so the name survives only through the wide functions.
    const std::wstring path = TempPath(L"\u6587\u0e01\u00e9.bin");
    WinFileCalls calls;
    {
        HugeBinaryFile writer(calls);
        ASSERT_TRUE(writer.OpenFile(path, true, false));
        writer.PutDataAllOfBuffer({1, 2, 3});
        writer.CloseFile();
    }
    HugeFileBlockSource source(calls);
    std::string bytes;
    int64_t size = 0;
    std::wstring error;
    // Asks for 10 bytes from offset 1 of a 3-byte file: the block holds the last two bytes, while
    // the size reported is that of the whole file, 3.
    EXPECT_TRUE(source.ReadBlock(path, 1, 10, bytes, size, error)) << testing::PrintToString(error);
    EXPECT_EQ(bytes, "\x02\x03");
    EXPECT_EQ(size, 3);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// An open without create reports a missing or locked file by returning false; with create the
// failure is thrown as a HugeFileError instead. Callers have to handle both ways.
TEST(HugeBinaryFileWin, MissingOrLockedFileDoesNotOpenAndCreateFailureIsNumbered) {
    const std::wstring path = TempPath(L"locked.bin");
    WinFileCalls calls;
    HugeBinaryFile reader(calls);
    EXPECT_FALSE(reader.OpenFile(TempPath(L"missing.bin"), false, true));

    // Share mode 0 refuses every other open while this handle lives, so the attempts below meet a
    // sharing violation, system error 32.
    UniqueFile holder(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_FALSE(reader.OpenFile(path, false, true));
    EXPECT_FALSE(reader.IsOpen());
    try {
        reader.OpenFile(path, true, false);
        // Reached only if the open did not throw; without it the test would pass silently.
        FAIL() << "no error";
    } catch (const HugeFileError& failure) {
        EXPECT_EQ(failure.Number(), kHugeFileOpenFailed);
        // The system's code follows the description on lines of its own.
        EXPECT_EQ(failure.Description().rfind(L"Error opening file.\r\nError 32\r\n", 0), 0u)
            << testing::PrintToString(failure.Description());
    }
    // The holder shares nothing, not even deletion, so it must let go before DeleteFileW can
    // succeed.
    holder.reset();
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// Writes one value of each type in a row from an odd offset past 4 GB, then reads each back by its
// computed position. The sizes 2, 4, 4, 8, 8, 8, 8 and 4 give the offsets 0, 2, 6, 10, 18, 26, 34
// and 42 and add up to 46.
TEST(HugeBinaryFileTypedWin, ValuesWrittenPast4GigabytesReadBackFromTheirPositions) {
    const std::wstring path = TempPath(L"typed.bin");
    const int64_t base = (int64_t{4} << 30) + 3;  // beyond what 32 bits address
    WinFileCalls calls;
    {
        HugeBinaryFile writer(calls);
        ASSERT_TRUE(writer.OpenFile(path, true, false));
        writer.SetFileSize(base);  // no data written: the file stays sparse
        // The puts below take no position and follow one another, so this seek fixes where the
        // first value lands.
        writer.SeekAbsolute(base);
        EXPECT_EQ(writer.PutDataWord(-2), 2);
        EXPECT_EQ(writer.PutDataLongWord(-70000), 4);
        EXPECT_EQ(writer.PutDataSingle(0.25f), 4);
        EXPECT_EQ(writer.PutDataDouble(-1e300), 8);
        EXPECT_EQ(writer.PutDataCurrency(-922337203685477LL), 8);
        EXPECT_EQ(writer.PutDataDate(45000.75), 8);
        EXPECT_EQ(writer.PutDataQuadWord({0x11223344, 0x55667788}), 8);
        EXPECT_EQ(writer.PutDataString(L"Caf\u00E9"), 4);  // one byte a character in code page 1252
        writer.CloseFile();
    }
    HugeBinaryFile reader(calls);
    ASSERT_TRUE(reader.OpenFile(path, false, true));
    EXPECT_EQ(reader.FileSize(), base + 46);
    int16_t word = 0;
    reader.GetDataWordFromPosition(base, word);
    EXPECT_EQ(word, -2);
    int32_t longWord = 0;
    reader.GetDataLongWordFromPosition(base + 2, longWord);
    EXPECT_EQ(longWord, -70000);
    float single = 0;
    reader.GetDataSingleFromPosition(base + 6, single);
    EXPECT_EQ(single, 0.25f);
    double dbl = 0;
    reader.GetDataDoubleFromPosition(base + 10, dbl);
    EXPECT_EQ(dbl, -1e300);
    int64_t currency = 0;
    reader.GetDataCurrencyFromPosition(base + 18, currency);
    EXPECT_EQ(currency, -922337203685477LL);
    double date = 0;
    reader.GetDataDateFromPosition(base + 26, date);
    EXPECT_EQ(date, 45000.75);
    // Two elements are in place before the read, one for each 32-bit half, in the order they were
    // written.
    std::vector<int32_t> quad(2);
    reader.GetDataQuadWordFromPosition(base + 34, quad);
    EXPECT_EQ(quad, (std::vector<int32_t>{0x11223344, 0x55667788}));
    // Four placeholder characters match the four bytes stored; the read replaces them all.
    std::wstring text = L"xxxx";
    EXPECT_EQ(reader.GetDataStringFromPosition(base + 42, text), 4);
    EXPECT_EQ(text, L"Caf\u00E9");
    // The string is the last value, ending at base + 46, which is the file size. The check must
    // come before the next read moves the position back.
    EXPECT_TRUE(reader.AtEnd());
    // The bytes of the first value are its memory image, little-endian.
    std::vector<uint8_t> bytes(2);
    EXPECT_EQ(reader.GetDataFromPosition(base, bytes, 0, 2), 2);
    // As a 16-bit value -2 is 0xFFFE, so the low byte 0xFE comes first.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{0xFE, 0xFF}));
    reader.CloseFile();
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// The file holds 4 bytes and a double needs 8. A typed read cannot deliver part of a value, so it
// raises an error, and the reader closes the file as well; a caller must open it again before
// going on.
TEST(HugeBinaryFileTypedWin, AReadPastTheEndRaisesReadFailureAndReleasesTheFile) {
    const std::wstring path = TempPath(L"short.bin");
    WinFileCalls calls;
    HugeBinaryFile file(calls);
    ASSERT_TRUE(file.OpenFile(path, true, false));
    file.PutDataLongWord(7);
    double value = 1;
    const HugeFileError error = ErrorOf([&] { file.GetDataDoubleFromPosition(0, value); });
    EXPECT_EQ(error.Number(), kHugeFileReadFailed);
    EXPECT_EQ(error.Description().rfind(L"Read failure.", 0), 0u) << testing::PrintToString(error.Description());
    EXPECT_FALSE(file.IsOpen());
    // Released: the file can be deleted at once.
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

TEST(HugeBinaryFileTypedWin, AWriteToAFileOpenedReadOnlyRaisesWriteFailureAndLeavesItAsItWas) {
    const std::wstring path = TempPath(L"read-only.bin");
    WinFileCalls calls;
    {
        HugeBinaryFile writer(calls);
        ASSERT_TRUE(writer.OpenFile(path, true, false));
        writer.PutDataString(L"kept");
        writer.CloseFile();
    }
    // Opened for reading only. (The read-only attribute would refuse writing already at the open,
    // but Wine running as root opens such a file for writing all the same.)
    HugeBinaryFile file(calls);
    ASSERT_TRUE(file.OpenFile(path, false, true));
    // The handle has read access only, so the system refuses the write with error 5, access
    // denied.
    const HugeFileError error = ErrorOf([&] { file.PutDataDate(1.5); });
    EXPECT_EQ(error.Number(), kHugeFileWriteFailed);
    EXPECT_EQ(error.Description().rfind(L"Write failure.\r\nError 5\r\n", 0), 0u)
        << testing::PrintToString(error.Description());
    EXPECT_FALSE(file.IsOpen());

    // The same object opens the file again after the failure, and the four bytes written earlier
    // are intact.
    ASSERT_TRUE(file.OpenFile(path, false, true));
    std::wstring text = L"....";
    EXPECT_EQ(file.GetDataString(text), 4);
    EXPECT_EQ(text, L"kept");
    file.CloseFile();
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// Covers both conditions apart: the read-only folder has the attribute but is no file, and the
// normal file lacks the attribute. Missing paths and the empty path have no attributes to read and
// count as false.
TEST(IsReadOnlyFile, OnlyAnExistingFileWithTheReadOnlyAttribute) {
    const std::wstring readOnly = TempPath(L"read-only \u6587.txt");
    const std::wstring normal = TempPath(L"normal.txt");
    const std::wstring folder = TempPath(L"folder");
    const std::wstring readOnlyFolder = TempPath(L"read-only folder");
    MakeFile(readOnly, FILE_ATTRIBUTE_READONLY);
    MakeFile(normal, FILE_ATTRIBUTE_NORMAL);
    MakeFolder(folder, FILE_ATTRIBUTE_NORMAL);
    MakeFolder(readOnlyFolder, FILE_ATTRIBUTE_READONLY);
    struct Case {
        std::wstring path;
        bool readOnly;
    } const cases[] = {
        {readOnly, true},
        {normal, false},
        {folder, false},
        {readOnlyFolder, false},
        {TempPath(L"missing.txt"), false},
        {TempPath(L"missing folder\\file.txt"), false},
        {L"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsReadOnlyFile(c.path), c.readOnly) << testing::PrintToString(c.path);

    // DeleteFileW refuses a read-only file, so clearing the attribute also makes the cleanup below
    // possible.
    EXPECT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_FALSE(IsReadOnlyFile(readOnly));  // the attribute is read anew at every call
    EXPECT_TRUE(DeleteFileW(readOnly.c_str()));
    EXPECT_TRUE(DeleteFileW(normal.c_str()));
    EXPECT_TRUE(RemoveDirectoryW(folder.c_str()));
    // RemoveDirectoryW likewise refuses a folder that has the read-only attribute.
    EXPECT_TRUE(SetFileAttributesW(readOnlyFolder.c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(RemoveDirectoryW(readOnlyFolder.c_str()));
}
