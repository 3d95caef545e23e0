// Typed reads and writes of the large-file reader over files in memory: the bytes each value
// becomes, the value read back from a position, and the errors at the end of a file and on a
// file opened read-only.
#include <gtest/gtest.h>

#include <functional>

#include "activex/upload_control/huge_file/huge_binary_file.h"
#include "activex/upload_control/huge_file/tests/memory_file_calls.h"

using namespace pelmora;
using testing_support::MemoryFileCalls;

namespace {

// The HugeFileError that `body` throws (number 0 when it throws none).
HugeFileError ErrorOf(const std::function<void()>& body) {
    try {
        body();
    } catch (const HugeFileError& error) {
        return error;
    }
    // 0 is none of the reader's numbers, so a step that should have raised fails the comparison of
    // numbers.
    return HugeFileError(0, L"");
}

// Takes unsigned values because 0xFE in a braced list of signed char would be a narrowing error.
// Zero bytes are kept, where a plain string literal passed as a pointer would end at the first
// one.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// What each typed write makes of its value, in the order the test writes them.
const std::string kWord = Bytes({0xFE, 0xFF});                                 // -2
const std::string kLongWord = Bytes({0x04, 0x03, 0x02, 0x01});                 // 0x01020304
// 1.5 is 0x3FC00000 as an IEEE 754 single, stored with the lowest byte first.
const std::string kSingle = Bytes({0x00, 0x00, 0xC0, 0x3F});                   // 1.5
// -2.25 is -1.125 times 2, so the sign bit is set, the exponent is 1024 and the fraction is 0.125:
// 0xC002000000000000.
const std::string kDouble = Bytes({0, 0, 0, 0, 0, 0, 0x02, 0xC0});             // -2.25
// 1234.5678 times 10000 is 12345678, which is 0xBC614E; the upper five bytes stay 0.
const std::string kCurrency = Bytes({0x4E, 0x61, 0xBC, 0, 0, 0, 0, 0});        // 1234.5678
// 36526.5 days, where the half is the noon: 0x40E1D5D000000000 as a double.
const std::string kDate = Bytes({0, 0, 0, 0, 0xD0, 0xD5, 0xE1, 0x40});         // 1 Jan 2000, noon
const std::string kQuadWord = Bytes({0x01, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});  // {1, -1}
const std::string kString = Bytes({'A', 'b', 'c', 0xE9});                      // "Abc" e-acute
// Must stay below the constants it joins, as they are initialised in the order they stand in. The
// sizes add up to 2 + 4 + 4 + 8 + 8 + 8 + 8 + 4 = 46 bytes.
const std::string kAll = kWord + kLongWord + kSingle + kDouble + kCurrency + kDate + kQuadWord + kString;

}  // namespace

TEST(HugeBinaryFileTyped, EachWriteIsTheValuesMemoryImage) {
    MemoryFileCalls calls;
    HugeBinaryFile file(calls);
    ASSERT_TRUE(file.OpenFile(L"typed", true, false));
    EXPECT_EQ(file.PutDataWord(-2), 2);
    EXPECT_EQ(file.PutDataLongWord(0x01020304), 4);
    EXPECT_EQ(file.PutDataSingle(1.5f), 4);
    EXPECT_EQ(file.PutDataDouble(-2.25), 8);
    EXPECT_EQ(file.PutDataCurrency(12345678), 8);
    EXPECT_EQ(file.PutDataDate(36526.5), 8);
    EXPECT_EQ(file.PutDataQuadWord({1, -1, 99}), 8);  // the first two elements only
    EXPECT_EQ(file.PutDataString(L"Abc\u00E9"), 4);
    // Comparing the whole file also catches gaps, overlaps and surplus bytes between the eight
    // writes, which follow one another without a seek.
    EXPECT_EQ(calls.files[L"typed"], kAll);
    // A relative move of 0 tells the position without changing it; it has to be 46 by now.
    EXPECT_EQ(file.SeekRelative(0), static_cast<int64_t>(kAll.size()));
}

TEST(HugeBinaryFileTyped, EachReadFromAPositionGivesTheValueBack) {
    MemoryFileCalls calls;
    calls.files[L"typed"] = kAll;
    HugeBinaryFile file(calls);
    ASSERT_TRUE(file.OpenFile(L"typed", false, true));
    int64_t at = 0;
    // Gives the position where `field` begins and moves `at` past it, so the reads below must keep
    // the order of kAll: the word at 0, the long word at 2, the single at 6, the double at 10.
    const auto next = [&](const std::string& field) {
        const int64_t position = at;
        at += static_cast<int64_t>(field.size());
        return position;
    };
    // The numeric targets start at 7, which none of the stored values equals, so a read that left
    // its target alone would fail the comparison.
    int16_t word = 7;
    file.GetDataWordFromPosition(next(kWord), word);
    EXPECT_EQ(word, -2);
    int32_t longWord = 7;
    file.GetDataLongWordFromPosition(next(kLongWord), longWord);
    EXPECT_EQ(longWord, 0x01020304);
    float single = 7;
    file.GetDataSingleFromPosition(next(kSingle), single);
    EXPECT_EQ(single, 1.5f);
    double dbl = 7;
    file.GetDataDoubleFromPosition(next(kDouble), dbl);
    EXPECT_EQ(dbl, -2.25);
    int64_t currency = 7;
    file.GetDataCurrencyFromPosition(next(kCurrency), currency);
    EXPECT_EQ(currency, 12345678);
    double date = 7;
    file.GetDataDateFromPosition(next(kDate), date);
    EXPECT_EQ(date, 36526.5);
    std::vector<int32_t> quad(2, 7);
    file.GetDataQuadWordFromPosition(next(kQuadWord), quad);
    EXPECT_EQ(quad, (std::vector<int32_t>{1, -1}));
    // The four characters only set the number of bytes to read; all of them are replaced.
    std::wstring text = L"....";
    EXPECT_EQ(file.GetDataStringFromPosition(next(kString), text), 4);
    EXPECT_EQ(text, L"Abc\u00E9");
    // The text was the last field, so the position is now 46, the size the file had when it was
    // opened.
    EXPECT_TRUE(file.AtEnd());

    // The reads without a position go on from where the last one ended.
    file.SeekAbsolute(0);
    // The long word comes out right only if the word moved the position by 2, and the date only if
    // the five reads before it moved it by 2 + 4 + 4 + 8 + 8 = 26.
    file.GetDataWord(word);
    file.GetDataLongWord(longWord);
    EXPECT_EQ(longWord, 0x01020304);
    file.GetDataSingle(single);
    file.GetDataDouble(dbl);
    file.GetDataCurrency(currency);
    file.GetDataDate(date);
    EXPECT_EQ(date, 36526.5);
}

TEST(HugeBinaryFileTyped, AReadPastTheEndRaisesReadFailureAndClosesTheFile) {
    // Each read asks for more than is left of a 6-byte file: a word at 5 finds 1 byte, a long word
    // at 3 finds 3, a double at 0 finds 6, and at 6 or 100 there is nothing.
    struct Case {
        const char* what;
        std::function<void(HugeBinaryFile&)> read;
    } const cases[] = {
        {"word",
         [](HugeBinaryFile& f) {
             // Needs no starting value, because the read sets it to 0 before it touches the file.
             int16_t v;
             f.GetDataWordFromPosition(5, v);
         }},
        {"long word",
         [](HugeBinaryFile& f) {
             int32_t v;
             f.GetDataLongWordFromPosition(3, v);
         }},
        {"quad word",
         [](HugeBinaryFile& f) {
             std::vector<int32_t> v(2, 7);
             f.GetDataQuadWordFromPosition(0, v);
         }},
        {"single",
         [](HugeBinaryFile& f) {
             float v;
             f.GetDataSingleFromPosition(6, v);
         }},
        {"double",
         [](HugeBinaryFile& f) {
             double v;
             f.GetDataDoubleFromPosition(0, v);
         }},
        {"currency",
         [](HugeBinaryFile& f) {
             int64_t v;
             f.GetDataCurrencyFromPosition(1, v);
         }},
        {"date",
         [](HugeBinaryFile& f) {
             double v;
             f.GetDataDateFromPosition(6, v);
         }},
        {"word at the end",
         [](HugeBinaryFile& f) {
             int16_t v;
             f.GetDataWordFromPosition(6, v);
         }},
        {"word beyond the end",
         [](HugeBinaryFile& f) {
             int16_t v;
             // The seek to 100 goes through; it is the read there that fails, so the number is
             // 45605 and not the one for seeks.
             f.GetDataWordFromPosition(100, v);
         }},
    };
    for (const Case& c : cases) {
        MemoryFileCalls calls;
        calls.files[L"six"] = Bytes({1, 2, 3, 4, 5, 0x0D});
        HugeBinaryFile file(calls);
        ASSERT_TRUE(file.OpenFile(L"six", false, true));
        const HugeFileError error = ErrorOf([&] { c.read(file); });
        EXPECT_EQ(error.Number(), kHugeFileReadFailed) << c.what;
        // Running out of bytes is no failure of the system call, so no code or message follows the
        // sentence.
        EXPECT_EQ(error.Description(), L"Read failure.") << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_EQ(calls.openHandles, 0) << c.what;
    }

    // The value is set to 0 first, and the bytes go straight into it.
    MemoryFileCalls calls;
    calls.files[L"six"] = Bytes({1, 2, 3, 4, 5, 0x0D});
    HugeBinaryFile file(calls);
    ASSERT_TRUE(file.OpenFile(L"six", false, true));
    // Both bytes are non-zero to begin with. The result 0x000D then shows that the high byte was
    // cleared and the low one came from position 5.
    int16_t word = 0x7777;
    EXPECT_EQ(ErrorOf([&] { file.GetDataWordFromPosition(5, word); }).Number(), kHugeFileReadFailed);
    EXPECT_EQ(word, 0x0D);
    // The failed read closed the reader, and the same object can be opened again.
    ASSERT_TRUE(file.OpenFile(L"six", false, true));
    double date = 7;
    EXPECT_EQ(ErrorOf([&] { file.GetDataDateFromPosition(6, date); }).Number(), kHugeFileReadFailed);
    // No byte is left at position 6, so the 0 comes from the clearing alone.
    EXPECT_EQ(date, 0);
}

TEST(HugeBinaryFileTyped, ATextReadCutShortByTheEndKeepsTheRestOfTheText) {
    MemoryFileCalls calls;
    calls.files[L"xy"] = "xy";
    HugeBinaryFile file(calls);
    ASSERT_TRUE(file.OpenFile(L"xy", false, true));
    std::wstring text = L"ABCD";
    // Four bytes are asked for and only "y" is left after position 1, so it replaces the "A" and
    // the other three letters stay.
    EXPECT_EQ(file.GetDataStringFromPosition(1, text), 1);
    EXPECT_EQ(text, L"yBCD");
    EXPECT_EQ(file.GetDataString(text), 0);  // at the end: nothing read, nothing changed
    EXPECT_EQ(text, L"yBCD");
    // A short text read leaves the file open, unlike a short read of a number.
    EXPECT_TRUE(file.IsOpen());
}

TEST(HugeBinaryFileTyped, AWriteToAFileOpenedReadOnlyRaisesWriteFailure) {
    struct Case {
        const char* what;
        std::function<void(HugeBinaryFile&)> write;
    } const cases[] = {
        {"word", [](HugeBinaryFile& f) { f.PutDataWord(1); }},
        {"long word", [](HugeBinaryFile& f) { f.PutDataLongWord(1); }},
        {"single", [](HugeBinaryFile& f) { f.PutDataSingle(1); }},
        {"double", [](HugeBinaryFile& f) { f.PutDataDouble(1); }},
        {"currency", [](HugeBinaryFile& f) { f.PutDataCurrency(1); }},
        {"date", [](HugeBinaryFile& f) { f.PutDataDate(1); }},
        {"quad word",
         [](HugeBinaryFile& f) {
             f.PutDataQuadWord({1, 2});
         }},
        {"text", [](HugeBinaryFile& f) { f.PutDataString(L"a"); }},
    };
    for (const Case& c : cases) {
        MemoryFileCalls calls;
        calls.files[L"kept"] = "kept";
        HugeBinaryFile file(calls);
        // Opening for reading only succeeds; the refusal comes with the write itself.
        ASSERT_TRUE(file.OpenFile(L"kept", false, true));
        const HugeFileError error = ErrorOf([&] { c.write(file); });
        EXPECT_EQ(error.Number(), kHugeFileWriteFailed) << c.what;
        // Code 5 in the text shows that the write got as far as the file calls and was turned down
        // there, not by a check in the reader.
        EXPECT_EQ(error.Description(), L"Write failure.\r\nError 5\r\nAccess is denied.") << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_EQ(calls.openHandles, 0) << c.what;
        // The contents must be unchanged, so the refused write may not have stored part of its
        // value.
        EXPECT_EQ(calls.files[L"kept"], "kept") << c.what;
    }
}

TEST(HugeBinaryFileTyped, EmptyTextsAndShortQuadWordsAreRefusedBeforeAnyFileCall) {
    // These refusals share the numbers for counts beyond a buffer: 45608 for the read, 45609 for
    // the two writes. The file holds 8 bytes and is open for writing, so neither its end nor its
    // access can be the cause.
    struct Case {
        const char* what;
        std::function<void(HugeBinaryFile&)> step;
        int32_t number;
    } const cases[] = {
        {"read into an empty text",
         [](HugeBinaryFile& f) {
             std::wstring t;
             f.GetDataString(t);
         },
         kHugeFileReadTooLong},
        {"write an empty text", [](HugeBinaryFile& f) { f.PutDataString(L""); }, kHugeFileWriteTooLong},
        {"write one element as a quad word", [](HugeBinaryFile& f) { f.PutDataQuadWord({1}); }, kHugeFileWriteTooLong},
    };
    for (const Case& c : cases) {
        MemoryFileCalls calls;
        calls.files[L"f"] = "12345678";
        HugeBinaryFile file(calls);
        ASSERT_TRUE(file.OpenFile(L"f", false, false));
        EXPECT_EQ(ErrorOf([&] { c.step(file); }).Number(), c.number) << c.what;
        EXPECT_FALSE(file.IsOpen()) << c.what;
        EXPECT_EQ(calls.files[L"f"], "12345678") << c.what;
    }
    // An empty array of quad words reads nothing, and that is all it asked for.
    MemoryFileCalls calls;
    calls.files[L"f"] = "";
    HugeBinaryFile file(calls);
    ASSERT_TRUE(file.OpenFile(L"f", false, true));
    std::vector<int32_t> none;
    // Called directly, so an error raised here would fail the test.
    file.GetDataQuadWord(none);
    EXPECT_TRUE(file.IsOpen());
}

TEST(HugeBinaryFileTyped, ClosedReaderRefusesAndOpenReaderFlushesWhenAsked) {
    MemoryFileCalls calls;
    HugeBinaryFile file(calls);
    int16_t word = 0;
    EXPECT_EQ(ErrorOf([&] { file.GetDataWordFromPosition(0, word); }).Number(), kHugeFileNotOpen);
    // The open state is checked first in the typed calls, before a value is written or a text
    // converted.
    EXPECT_EQ(ErrorOf([&] { file.PutDataDate(1); }).Number(), kHugeFileNotOpen);
    std::wstring text = L"a";
    EXPECT_EQ(ErrorOf([&] { file.GetDataString(text); }).Number(), kHugeFileNotOpen);

    ASSERT_TRUE(file.OpenFile(L"new", true, false));
    file.PutDataWord(1);
    EXPECT_EQ(calls.flushes, 0);
    // Takes effect from the next write on: the word already written was not flushed, while the
    // double and the text bring one flush each, which makes 2.
    file.SetAutoFlush(true);
    file.PutDataDouble(1);
    file.PutDataString(L"ab");
    EXPECT_EQ(calls.flushes, 2);
}
