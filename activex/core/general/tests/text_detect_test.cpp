/*
 * Checks encoding detection in three stages: the byte-order mark, the structural UTF-8 test, and
 * the decoding of whole files that combines both. The system's code-page conversion is passed in
 * as a function, so a fake one replaces it here and the results do not depend on the machine's
 * ANSI code page.
 */
#include <gtest/gtest.h>

#include "activex/core/clipboard/utf8_text.h"
#include "activex/core/general/text_detect.h"

using namespace pelmora;

namespace {

// A stand-in for the system's code-page conversion: UTF-8 decoded, ANSI taken as Latin-1.
std::wstring FakeDecode(const std::string& bytes, unsigned codePage) {
    if (codePage == 65001) return Utf8ToText(bytes);
    std::wstring text;
    // Through unsigned char first: where char is signed, 0xE9 would otherwise be sign-extended and
    // not become U+00E9.
    for (const char c : bytes) text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
    return text;
}

// Lets the tables write bytes above 0x7F and zero bytes directly; a plain string literal would end
// at the first zero.
std::string Bytes(std::initializer_list<unsigned> values) {
    std::string bytes;
    for (unsigned v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

// `codeIn` is the caller's wish, with -1 for detection; `codeOut` is what the same variable must
// hold afterwards.
struct DecodeCase {
    const char* name;
    std::string bytes;
    int32_t codeIn;
    std::wstring text;
    int32_t codeOut;
};

}  // namespace

// The values hold the file's first byte in the lowest place, so the UTF-8 mark EF BB BF followed
// by 41 reads 0x41BFBBEF.
TEST(DetectByteOrderMark, FirstMatchWinsInTheDocumentedOrder) {
    struct Case {
        uint32_t value;
        int32_t code;
        int skip;
    } const cases[] = {
        {0x0000FEFF, kUtf32LE, 4},      {0xFFFE0000, kUtf32BE, 4}, {0x0041FEFF, kUtf16LE, 2}, {0x0041FFFE, kUtf16BE, 2},
        {0x41BFBBEF, kUtf8WithMark, 3}, {0x00000000, kAnsi, 0},    {0x0000FFFE, kUtf16BE, 2},
    };
    for (const Case& c : cases) {
        // -7 is no encoding code, so a call that left `code` unset would show.
        int32_t code = -7;
        EXPECT_EQ(DetectByteOrderMark(c.value, code), c.skip) << std::hex << c.value;
        EXPECT_EQ(code, c.code) << std::hex << c.value;
    }
}

// Lead bytes and the number of continuation bytes are judged, not the characters they encode. Pure
// ASCII answers kAnsi because it gives no sign of UTF-8.
TEST(DetectUtf8, IsAStructuralTest) {
    EXPECT_EQ(DetectUtf8(""), kAnsi);
    EXPECT_EQ(DetectUtf8("plain ascii"), kAnsi);
    EXPECT_EQ(DetectUtf8(Bytes({0xC3, 0xA9})), kUtf8);
    EXPECT_EQ(DetectUtf8(Bytes({0xE9})), kAnsi);                   // Latin-1 é
    EXPECT_EQ(DetectUtf8(Bytes({'a', 0xE4, 0xB8})), kAnsi);        // cut-off 3-byte sequence
    EXPECT_EQ(DetectUtf8(Bytes({0xE4, 0xB8, 0xAD, 'x'})), kUtf8);  // 中
    EXPECT_EQ(DetectUtf8(Bytes({0x80, 'a'})), kAnsi);              // stray continuation byte
    EXPECT_EQ(DetectUtf8(Bytes({0xC3, 'a'})), kAnsi);              // lead byte without continuation
    EXPECT_EQ(DetectUtf8(Bytes({0xC0, 0x80})), kUtf8);             // overlong forms pass
}

// With detection the mark is skipped, but forcing kUtf8 on a file marked as kUtf8WithMark keeps it
// as U+FEFF. Empty input and an invalid code leave the caller's code as it was.
TEST(DecodeTextBytes, DetectsAndDecodesFixtures) {
    const DecodeCase cases[] = {
        {"utf16le two letters", Bytes({0xFF, 0xFE, 'h', 0, 'i', 0}), -1, L"hi", kUtf16LE},
        {"utf16le odd byte", Bytes({0xFF, 0xFE, 'h', 0, 'i', 0, 0x41}), -1, L"hiA", kUtf16LE},
        {"utf16be", Bytes({0xFE, 0xFF, 0, 'h', 0, 'i', 0}), -1, L"hi", kUtf16BE},
        {"utf32le refused", Bytes({0xFF, 0xFE, 0, 0, 'a', 0}), -1, L"", kUtf32LE},
        {"utf32be refused", Bytes({0, 0, 0xFE, 0xFF, 0, 0, 0, 'a'}), -1, L"", kUtf32BE},
        {"mark only", Bytes({0xEF, 0xBB, 0xBF}), -1, L"", kUtf8WithMark},
        {"utf8 with mark", Bytes({0xEF, 0xBB, 0xBF, 0xC3, 0xA9}), -1, L"\u00e9", kUtf8WithMark},
        {"utf8 without mark", Bytes({0xC3, 0xA9}), -1, L"\u00e9", kUtf8},
        {"latin1 byte", Bytes({0xE9}), -1, L"\u00e9", kAnsi},
        {"seven bit", "a<b>", -1, L"a<b>", kAnsi},
        {"truncated utf8", Bytes({'x', 0xC3}), -1, L"x\u00c3", kAnsi},
        {"forced utf8 keeps mark", Bytes({0xEF, 0xBB, 0xBF, 'a'}), kUtf8, L"\ufeffa", kUtf8},
        {"empty file keeps code", "", kUtf8, L"", kUtf8},
        {"invalid code", "abc", 9, L"", 9},
    };
    for (const DecodeCase& c : cases) {
        // A copy, because the call writes its result into the same variable and the rows are
        // const.
        int32_t code = c.codeIn;
        EXPECT_EQ(DecodeTextBytes(c.bytes, code, FakeDecode), c.text) << c.name;
        EXPECT_EQ(code, c.codeOut) << c.name;
    }
}
