/*
 * Drives the large-file reader, the block source and the size function over files held in memory,
 * checking results, error numbers and released handles. Each test fills its own MemoryFileCalls by
 * file name, so no state passes from one test to the next. That object is declared before the
 * reader using it, because the reader still needs it in its destructor. ErrorNumber turns a thrown
 * error into a number to compare, and Pattern supplies contents in which neighbouring bytes
 * differ.
 */
#include "activex/upload_control/huge_file/huge_binary_file.h"

#include <gtest/gtest.h>

#include "activex/upload_control/huge_file/huge_file_block_source.h"
#include "activex/upload_control/huge_file/tests/memory_file_calls.h"

using namespace pelmora;
using testing_support::MemoryFileCalls;

namespace {

// Runs `body` and gives the number of the HugeFileError it throws, 0 when it throws none.
template <typename Body>
int32_t ErrorNumber(Body body) {
    try {
        body();
    } catch (const HugeFileError& error) {
        return error.Number();
    }
    // The reader's numbers start at 45600, so 0 cannot be mistaken for one of them.
    return 0;
}

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // The bytes run 1, 14, 27 and so on. As 13 and 256 share no factor, they repeat only after 256
    // bytes, so a read that starts a few bytes off shows up.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 13 + 1);
    return bytes;
}

}  // namespace

TEST(HugeBinaryFile, ReadsBlocksAndLeavesTheRestOfAShortBufferUntouched) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(120000);
    HugeBinaryFile reader(calls);
    ASSERT_TRUE(reader.OpenFile(L"f", false, true));
    EXPECT_EQ(reader.FileSize(), 120000);
    std::vector<uint8_t> buffer(51200, 0xEE);
    // 120000 bytes in blocks of 51200 give two full blocks, then 120000 - 102400 = 17600. A start
    // at 153600 is past the end and gives 0 without an error.
    struct Case {
        int64_t position;
        int32_t read;
    } const cases[] = {{0, 51200}, {51200, 51200}, {102400, 17600}, {153600, 0}};
    for (const Case& c : cases) {
        // Refilled for each case, so that 0xEE behind the bytes read proves that this very read
        // left them alone.
        std::fill(buffer.begin(), buffer.end(), 0xEE);
        EXPECT_EQ(reader.GetDataFromPosition(c.position, buffer, 0, 51200), c.read) << c.position;
        // substr throws for a start beyond the end of the string, so 153600 is clamped to 120000,
        // where a length of 0 gives an empty text.
        const std::string expected = calls.files[L"f"].substr(
            static_cast<size_t>(std::min<int64_t>(c.position, 120000)), static_cast<size_t>(c.read));
        EXPECT_EQ(std::string(buffer.begin(), buffer.begin() + c.read), expected);
        EXPECT_TRUE(std::all_of(buffer.begin() + c.read, buffer.end(), [](uint8_t b) { return b == 0xEE; }));
    }
    reader.CloseFile();
    EXPECT_EQ(calls.openHandles, 0);
}

TEST(HugeBinaryFile, MissingFileWithoutCreateIsFalseAndTheReaderStaysClosed) {
    MemoryFileCalls calls;
    HugeBinaryFile reader(calls);
    EXPECT_FALSE(reader.OpenFile(L"missing", false, true));
    EXPECT_FALSE(reader.IsOpen());
    std::vector<uint8_t> buffer(4);
    // The failed open raised nothing, but the reader is still closed, so the four calls below
    // raise 45607, CloseFile among them.
    EXPECT_EQ(ErrorNumber([&] { reader.FileSize(); }), kHugeFileNotOpen);
    EXPECT_EQ(ErrorNumber([&] { reader.GetDataFromPosition(0, buffer, 0, 4); }), kHugeFileNotOpen);
    EXPECT_EQ(ErrorNumber([&] { reader.CloseFile(); }), kHugeFileNotOpen);
    EXPECT_EQ(ErrorNumber([&] { reader.AtEnd(); }), kHugeFileNotOpen);
}

TEST(HugeBinaryFile, EveryErrorClosesTheReaderAndReleasesTheHandle) {
    // After an error the caller has to open the file again before going on. Each step gets a fresh
    // reader over 16 bytes, opened for writing so that the write case is refused for its range and
    // not for lack of access.
    struct Case {
        const char* what;
        std::function<void(HugeBinaryFile&, MemoryFileCalls&)> step;
        int32_t number;
    } const cases[] = {
        {"open twice", [](HugeBinaryFile& r, MemoryFileCalls&) { r.OpenFile(L"f", false, true); },
         kHugeFileAlreadyOpen},
        {"count one past the buffer",
         [](HugeBinaryFile& r, MemoryFileCalls&) {
             std::vector<uint8_t> buffer(8);
             r.GetData(buffer, 0, 9);
         },
         kHugeFileReadTooLong},
        {"start index -1",
         [](HugeBinaryFile& r, MemoryFileCalls&) {
             std::vector<uint8_t> buffer(8);
             r.GetData(buffer, -1, 1);
         },
         kHugeFileIndexOutOfBounds},
        {"start index past the end",
         [](HugeBinaryFile& r, MemoryFileCalls&) {
             std::vector<uint8_t> buffer(8);
             // Index 8 is one past the last of 8 elements. It is refused even though a count of 0
             // would read nothing, so the index is judged before the count.
             r.GetData(buffer, 8, 0);
         },
         kHugeFileIndexOutOfBounds},
        {"failed read",
         [](HugeBinaryFile& r, MemoryFileCalls& c) {
             // Switched on only after the file was opened, so the read is the call that meets the
             // failure.
             c.failRead = true;
             std::vector<uint8_t> buffer(8);
             r.GetData(buffer, 0, 8);
         },
         kHugeFileReadFailed},
        {"seek before the start", [](HugeBinaryFile& r, MemoryFileCalls&) { r.SeekAbsolute(-1); }, kHugeFileSeekFailed},
        {"write past the buffer",
         [](HugeBinaryFile& r, MemoryFileCalls&) {
             const std::vector<uint8_t> buffer(2);
             // Start index 1 is valid, but 1 + 2 = 3 goes past the 2 bytes held, so the error is
             // the one for the count and not the one for the index.
             r.PutData(buffer, 1, 2);
         },
         kHugeFileWriteTooLong},
    };
    for (const Case& c : cases) {
        MemoryFileCalls calls;
        calls.files[L"f"] = Pattern(16);
        HugeBinaryFile reader(calls);
        ASSERT_TRUE(reader.OpenFile(L"f", false, false));
        EXPECT_EQ(ErrorNumber([&] { c.step(reader, calls); }), c.number) << c.what;
        EXPECT_FALSE(reader.IsOpen()) << c.what;
        EXPECT_EQ(calls.openHandles, 0) << c.what;
    }
}

TEST(HugeBinaryFile, FailedReadCarriesTheSystemCodeAndMessage) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(16);
    HugeBinaryFile reader(calls);
    ASSERT_TRUE(reader.OpenFile(L"f", false, true));
    calls.failRead = true;
    std::vector<uint8_t> buffer(4);
    try {
        reader.GetData(buffer, 0, 4);
        // Without this, a GetData that raised nothing would skip the comparison below and the test
        // would pass.
        FAIL() << "no error";
    } catch (const HugeFileError& error) {
        // Three parts joined by CR LF: the fixed sentence for 45605, the system's code and the
        // system's message.
        EXPECT_EQ(error.Description(), L"Read failure.\r\nError 6\r\nThe handle is invalid.");
    }
}

TEST(HugeBinaryFile, CountsOfZeroOrLessReadAndWriteNothing) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(16);
    HugeBinaryFile reader(calls);
    // Opened for writing, so that an unwanted write would get through and show in the comparison
    // of the file's contents.
    ASSERT_TRUE(reader.OpenFile(L"f", false, false));
    std::vector<uint8_t> buffer(4, 0xEE);
    // The start index is valid in all four calls, which leaves the count alone to decide the
    // result.
    EXPECT_EQ(reader.GetData(buffer, 0, 0), 0);
    EXPECT_EQ(reader.GetData(buffer, 0, -5), 0);
    EXPECT_EQ(reader.PutData(buffer, 0, 0), 0);
    EXPECT_EQ(reader.PutData(buffer, 0, -1), 0);
    EXPECT_EQ(buffer, std::vector<uint8_t>(4, 0xEE));
    EXPECT_EQ(calls.files[L"f"], Pattern(16));
    EXPECT_TRUE(reader.IsOpen());
}

TEST(HugeBinaryFile, GetDataToFillBufferReadsAsManyBytesAsTheBufferHolds) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(10);
    HugeBinaryFile reader(calls);
    ASSERT_TRUE(reader.OpenFile(L"f", false, true));
    // From the current position on, which each fill moves; the last fills leave the rest as it was.
    struct Step {
        int32_t read;
        std::string buffer;
    } const steps[] = {
        {4, Pattern(10).substr(0, 4)},
        {4, Pattern(10).substr(4, 4)},
        {2, Pattern(10).substr(8, 2) + "\xEE\xEE"},
        {0, "\xEE\xEE\xEE\xEE"},
    };
    for (const Step& step : steps) {
        // A new buffer for each step, so the 0xEE bytes at its end are ones this fill did not
        // write. Ten bytes taken four at a time give 4, 4, 2 and 0.
        std::vector<uint8_t> buffer(4, 0xEE);
        EXPECT_EQ(reader.GetDataToFillBuffer(buffer), step.read);
        EXPECT_EQ(std::string(buffer.begin(), buffer.end()), step.buffer);
    }
    // The fills left the position at 10, the end; the absolute seek brings the same open reader
    // back to byte 3.
    reader.SeekAbsolute(3);
    std::vector<uint8_t> one(1);
    EXPECT_EQ(reader.GetDataToFillBuffer(one), 1);
    EXPECT_EQ(one[0], static_cast<uint8_t>(Pattern(10)[3]));

    std::vector<uint8_t> empty;  // no element to start at
    // A fill starts at index 0, which an empty buffer does not have, so this raises 45610 instead
    // of returning 0.
    EXPECT_EQ(ErrorNumber([&] { reader.GetDataToFillBuffer(empty); }), kHugeFileIndexOutOfBounds);
    EXPECT_FALSE(reader.IsOpen());
    // The buffer is usable here; the refusal comes from the close that the error before it caused.
    EXPECT_EQ(ErrorNumber([&] { reader.GetDataToFillBuffer(one); }), kHugeFileNotOpen);
}

TEST(HugeBinaryFile, FileHandleIsTheOpenFilesOwnAndOnlyWhileOpen) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(4);
    HugeBinaryFile first(calls);
    // Two readers share one MemoryFileCalls and one file name, so the handles can be told apart
    // and closing the first must leave the second's alone.
    HugeBinaryFile second(calls);
    EXPECT_EQ(ErrorNumber([&] { first.FileHandle(); }), kHugeFileNotOpen);
    ASSERT_TRUE(first.OpenFile(L"f", false, true));
    ASSERT_TRUE(second.OpenFile(L"f", false, true));
    const FileCalls::Handle handle = first.FileHandle();
    EXPECT_NE(handle, FileCalls::kInvalidHandle);
    EXPECT_NE(handle, second.FileHandle());
    int64_t size = 0;
    EXPECT_TRUE(calls.Size(handle, size));  // a handle the file calls know
    EXPECT_EQ(size, 4);
    first.CloseFile();
    EXPECT_EQ(ErrorNumber([&] { first.FileHandle(); }), kHugeFileNotOpen);
    EXPECT_EQ(calls.openHandles, 1);  // the second reader's
}

TEST(HugeBinaryFile, WritesSeeksResizesAndKnowsItsEnd) {
    MemoryFileCalls calls;
    HugeBinaryFile reader(calls);
    ASSERT_TRUE(reader.OpenFile(L"new", true, false));
    // The file was created with size 0 and the position is 0, so the end is reached before
    // anything is read.
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(reader.PutDataAllOfBuffer({1, 2, 3, 4}), 4);
    // Takes one byte from index 1 of {9, 9} and puts it at position 1. The position is then 2,
    // which is why moving by -2 below gives 0.
    EXPECT_EQ(reader.PutDataAtPosition({9, 9}, 1, 1, 1), 1);
    EXPECT_EQ(calls.files[L"new"], std::string("\x01\x09\x03\x04", 4));
    EXPECT_EQ(reader.SeekRelative(-2), 0);
    EXPECT_EQ(reader.SeekEOF(), 4);
    EXPECT_EQ(reader.SetFileSize(2), 2);
    // The size is asked anew and shows the cut at once, whereas AtEnd goes by the size at opening.
    EXPECT_EQ(reader.FileSize(), 2);
    EXPECT_EQ(reader.FileName(), L"new");
    EXPECT_FALSE(reader.AutoFlush());
}

TEST(HugeBinaryFile, DestroyingAnOpenReaderReleasesTheHandle) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(4);
    {
        // The inner scope ends the reader while `calls` still exists, so the handle count can be
        // read afterwards.
        HugeBinaryFile reader(calls);
        ASSERT_TRUE(reader.OpenFile(L"f", false, true));
    }
    EXPECT_EQ(calls.openHandles, 0);
}

TEST(HugeFileBlockSource, ReadsOneBlockAndClosesTheFileEachTime) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(25);
    calls.files[L"empty"] = "";
    HugeFileBlockSource source(calls);
    // The block at 20 stops at byte 25 and gives 5 bytes, and the empty file is a success with
    // size 0. The missing file keeps the -1 set before the call, because the size is written only
    // after a successful open.
    struct Case {
        const wchar_t* path;
        int64_t position;
        int64_t count;
        bool ok;
        std::string bytes;
        int64_t size;
    } const cases[] = {
        {L"f", 0, 10, true, Pattern(25).substr(0, 10), 25},
        {L"f", 20, 10, true, Pattern(25).substr(20), 25},
        {L"empty", 0, 0, true, "", 0},
        {L"missing", 0, 10, false, "", -1},
    };
    for (const Case& c : cases) {
        std::string bytes;
        int64_t size = -1;
        std::wstring error;
        EXPECT_EQ(source.ReadBlock(c.path, c.position, c.count, bytes, size, error), c.ok);
        EXPECT_EQ(bytes, c.bytes);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(error.empty(), c.ok);
        // Checked after each case, since the source must not hold the file between two blocks.
        EXPECT_EQ(calls.openHandles, 0);
    }
    calls.failRead = true;
    std::string bytes;
    int64_t size = 0;
    std::wstring error;
    EXPECT_FALSE(source.ReadBlock(L"f", 0, 10, bytes, size, error));
    // Only the beginning is compared, because the system's code and message follow it.
    EXPECT_EQ(error.rfind(L"Read failure.", 0), 0u);
    EXPECT_EQ(calls.openHandles, 0);
}

TEST(HugeFileBytes, SizeOfAFileOrNothing) {
    MemoryFileCalls calls;
    calls.files[L"f"] = Pattern(7);
    EXPECT_EQ(HugeFileBytes(calls, L"f"), 7);
    // Nothing, and not 0, which would look like an empty file.
    EXPECT_EQ(HugeFileBytes(calls, L"missing"), std::nullopt);
    EXPECT_EQ(calls.openHandles, 0);
}
