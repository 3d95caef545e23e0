// The large-file reader over the system's file functions: sizes and positions past 4 GB, names
// outside the ANSI code page, files that others hold.
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/upload_control/huge_file/huge_binary_file.h"
#include "activex/upload_control/huge_file/huge_file_block_source.h"
#include "activex/upload_control/huge_file_win/win_file_calls.h"
#include "common/win/owners.h"

using namespace pelmora;

namespace {

std::wstring TempPath(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    return std::wstring(temp) + name;
}

}  // namespace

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
    std::vector<uint8_t> buffer(8, 0xEE);
    EXPECT_EQ(reader.GetDataFromPosition(markAt - 2, buffer, 0, 8), 8);
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), std::string("\0\0mark\0\0", 8));
    EXPECT_EQ(reader.GetDataFromPosition(size - 3, buffer, 0, 8), 3);
    EXPECT_EQ(reader.GetDataFromPosition(size + 10, buffer, 0, 8), 0);
    reader.CloseFile();

    const std::optional<int64_t> bytes = HugeFileBytes(calls, path);
    EXPECT_EQ(bytes, size);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

TEST(HugeBinaryFileWin, NameOutsideTheAnsiCodePageOpensAndReads) {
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
    EXPECT_TRUE(source.ReadBlock(path, 1, 10, bytes, size, error)) << testing::PrintToString(error);
    EXPECT_EQ(bytes, "\x02\x03");
    EXPECT_EQ(size, 3);
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

TEST(HugeBinaryFileWin, MissingOrLockedFileDoesNotOpenAndCreateFailureIsNumbered) {
    const std::wstring path = TempPath(L"locked.bin");
    WinFileCalls calls;
    HugeBinaryFile reader(calls);
    EXPECT_FALSE(reader.OpenFile(TempPath(L"missing.bin"), false, true));

    UniqueFile holder(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(holder);
    EXPECT_FALSE(reader.OpenFile(path, false, true));
    EXPECT_FALSE(reader.IsOpen());
    try {
        reader.OpenFile(path, true, false);
        FAIL() << "no error";
    } catch (const HugeFileError& failure) {
        EXPECT_EQ(failure.Number(), kHugeFileOpenFailed);
        // The system's code follows the description on lines of its own.
        EXPECT_EQ(failure.Description().rfind(L"Error opening file.\r\nError 32\r\n", 0), 0u)
            << testing::PrintToString(failure.Description());
    }
    holder.reset();
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}
