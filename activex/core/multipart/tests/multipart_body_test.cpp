/*
 * Compares whole bodies, or telling parts of them, with hand-written bytes. A scripted random
 * source makes the boundary predictable, and the real iconv encoder supplies the text bytes. The
 * later tests cover the failure paths, reuse of the result buffer and the boundary generator
 * itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "activex/core/multipart/iconv_text_encoder.h"
#include "activex/core/multipart/multipart_body.h"
#include "activex/core/multipart/tests/fake_random.h"

using namespace pelmora;
using testing_support::ScriptedRandom;

namespace {

// What MakeBoundary gives for the draws 42 and 7, each padded to five digits.
const std::string kBoundary = "---------------------------7d510004200007";

// Sends the same path as a text value and as a file name, so one body shows both the value
// encoding and the header encoding.
MultipartResult BuildUpload(const std::wstring& charset, const std::wstring& path, std::string bytes) {
    const IconvTextEncoder encoder;
    MultipartBody builder(encoder);
    builder.SetCharset(charset);
    builder.AddForm(L"originalfile", path);
    builder.AddFile(L"uploadfile", path, std::move(bytes));
    ScriptedRandom random({42, 7});
    MultipartResult result;
    std::wstring error;
    EXPECT_TRUE(builder.Build(random, result, error)) << testing::PrintToString(error);
    return result;
}

}  // namespace

TEST(MultipartBody, LaysOutTheUploadFieldsInOrder) {
    const MultipartResult r = BuildUpload(L"utf-8", L"C:\\pics\\a.png", std::string("\x01\x02\x03", 3));
    const std::string expected = "--" + kBoundary +
                                 "\r\n"
                                 "Content-Disposition: form-data; name=\"originalfile\"\r\n\r\n"
                                 "C:\\pics\\a.png\r\n"
                                 "--" +
                                 kBoundary +
                                 "\r\n"
                                 "Content-Disposition: form-data; name=\"uploadfile\"; filename=\"C:\\pics\\a.png\"\r\n"
                                 "Content-Type: application/octet-stream\r\n\r\n"
                                 "\x01\x02\x03\r\n"
                                 "--" +
                                 kBoundary + "--\r\n";
    EXPECT_EQ(r.body, expected);
    EXPECT_EQ(r.boundary.size(), 41u);
    EXPECT_EQ(r.contentType, L"multipart/form-data; boundary=---------------------------7d510004200007");
}

TEST(MultipartBody, EncodesTextInTheCharsetAndKeepsTheStructureAscii) {
    const std::wstring path = L"C:\\\u56fe\\a.png";
    // Starts with the bytes of a UTF-8 mark and holds a zero and FF, none of which may be changed
    // in a file part. The explicit length keeps the zero from ending the string.
    const std::string file("\xEF\xBB\xBF\x00\xFF", 5);

    const MultipartResult utf8 = BuildUpload(L"utf-8", path, file);
    // The file content holds the mark as well, but followed by a zero byte; adding "C:" limits the
    // search to the text value.
    EXPECT_EQ(utf8.body.find("\xEF\xBB\xBF"
                             "C:"),
              std::string::npos);  // no byte-order mark before the value
    // The empty line before and the delimiter after pin the value down as the complete content of
    // its part.
    EXPECT_NE(utf8.body.find("\r\n\r\nC:\\\xE5\x9B\xBE\\a.png\r\n--"), std::string::npos);

    const MultipartResult gb = BuildUpload(L"gb2312", path, file);
    EXPECT_NE(gb.body.find("filename=\"C:\\\xCD\xBC\\a.png\""), std::string::npos);

    // UTF-16: the value is UTF-16LE without FF FE, everything around it stays ASCII.
    const MultipartResult utf16 = BuildUpload(L"unicode", path, file);
    // Ten UTF-16 units make 20 bytes, and U+56FE goes out low byte first, as FE 56. The length has
    // to be given because every other ASCII byte is followed by a zero.
    const std::string value("C\0:\0\\\0\xFE\x56\\\0a\0.\0p\0n\0g\0", 20);
    const std::string expected =
        "--" + kBoundary +
        "\r\n"
        "Content-Disposition: form-data; name=\"originalfile\"\r\n\r\n" +
        value +
        "\r\n"
        "--" +
        kBoundary +
        "\r\n"
        "Content-Disposition: form-data; name=\"uploadfile\"; filename=\"C:\\\xE5\x9B\xBE\\a.png\"\r\n"
        "Content-Type: application/octet-stream\r\n\r\n" +
        file +
        "\r\n"
        "--" +
        kBoundary + "--\r\n";
    EXPECT_EQ(utf16.body, expected);
}

// U+56FE has no place in iso-8859-1 and becomes "?", while U+00E9 beside it is kept as E9, in the
// value and in the file name alike.
TEST(MultipartBody, CharactersTheSetCannotHoldBecomeQuestionMarksAndTheFileStillGoes) {
    const MultipartResult r = BuildUpload(L"iso-8859-1", L"C:\\\u56fe\u00e9.png", "abc");
    EXPECT_NE(r.body.find("\r\n\r\nC:\\?\xE9.png\r\n--"), std::string::npos);
    EXPECT_NE(r.body.find("filename=\"C:\\?\xE9.png\"\r\nContent-Type: application/octet-stream\r\n\r\nabc\r\n"),
              std::string::npos);
}

TEST(MultipartBody, AnUnknownCharsetGivesNoBody) {
    const IconvTextEncoder encoder;
    MultipartBody builder(encoder);
    builder.SetCharset(L"no-such-set");
    builder.AddForm(L"originalfile", L"C:\\a.png");
    builder.AddFile(L"uploadfile", L"C:\\a.png", "abc");
    ScriptedRandom random({1});
    MultipartResult result;
    // A marker that would be gone if Build took over the buffer before all parts were encoded.
    result.body = "untouched";
    std::wstring error;
    EXPECT_FALSE(builder.Build(random, result, error));
    EXPECT_EQ(result.body, "untouched");
    EXPECT_NE(error.find(L"no-such-set"), std::wstring::npos);
}

TEST(MultipartBody, RedrawsABoundaryThatTheDataContains) {
    const IconvTextEncoder encoder;
    MultipartBody builder(encoder);
    // The data contains exactly the boundary that the first two draws produce, so that one has to
    // be rejected.
    builder.AddFile(L"uploadfile", L"a.bin", "xx" + kBoundary + "yy");
    ScriptedRandom random({42, 7, 1, 2});
    MultipartResult result;
    std::wstring error;
    ASSERT_TRUE(builder.Build(random, result, error));
    EXPECT_EQ(result.boundary, L"---------------------------7d510000100002");
    // Two boundaries of two numbers each: one rejected, one used.
    EXPECT_EQ(random.draws(), 4u);

    // Repeats 42 and 7 for good, so every attempt collides until the limit ends the search. Build
    // is const, which lets the same builder run again.
    ScriptedRandom stuck({42, 7});
    EXPECT_FALSE(builder.Build(stuck, result, error));
    EXPECT_FALSE(error.empty());
}

TEST(MultipartBody, ABufferHandedBackHoldsOnlyTheNewBody) {
    const IconvTextEncoder encoder;
    MultipartBody builder(encoder);
    builder.AddFile(L"uploadfile", L"a.bin", "new");
    // An empty buffer, one shorter than the new body and one longer: leftover bytes would show
    // most clearly in the last.
    for (const std::string& old : {std::string(), std::string("old"), std::string(4096, 'x')}) {
        ScriptedRandom random({42, 7});
        MultipartResult result;
        result.body = old;
        std::wstring error;
        ASSERT_TRUE(builder.Build(random, result, error));
        EXPECT_EQ(result.body, "--" + kBoundary +
                                   "\r\nContent-Disposition: form-data; name=\"uploadfile\"; filename=\"a.bin\"\r\n"
                                   "Content-Type: application/octet-stream\r\n\r\nnew\r\n--" +
                                   kBoundary + "--\r\n")
            << old.size();
    }
}

// With no parts the body is still empty when the closing delimiter is written, so no CRLF comes
// before it.
TEST(MultipartBody, WithoutFieldsTheBodyIsTheClosingDelimiter) {
    const IconvTextEncoder encoder;
    ScriptedRandom random({42, 7});
    MultipartResult result;
    std::wstring error;
    ASSERT_TRUE(MultipartBody(encoder).Build(random, result, error));
    EXPECT_EQ(result.body, "--" + kBoundary + "--\r\n");
}

TEST(MakeBoundary, DrawsFromTheSystemSourceWithTheFixedPrefix) {
    SystemRandomSource random;
    std::set<std::wstring> seen;
    for (int i = 0; i < 20; ++i) {
        const std::wstring b = MakeBoundary(random);
        EXPECT_EQ(b.size(), 41u);
        EXPECT_EQ(b.substr(0, 31), std::wstring(27, L'-') + L"7d51");
        // Position 31 is the first one after the 27 dashes and the four fixed characters; from
        // there on only digits may follow.
        EXPECT_EQ(b.find_first_not_of(L"0123456789", 31), std::wstring::npos);
        seen.insert(b);
    }
    // Twenty draws out of ten billion combinations practically never repeat. The loose limit still
    // catches a source that keeps giving the same few values.
    EXPECT_GT(seen.size(), 15u);
}
