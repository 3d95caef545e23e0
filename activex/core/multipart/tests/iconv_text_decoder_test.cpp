/*
 * Runs the iconv decoder over the shared encoder cases in reverse, then over byte-order marks,
 * broken input and unknown names. Bad bytes still count as success and show up as U+FFFD; only an
 * unusable character set makes Decode fail.
 */
#include <gtest/gtest.h>

#include "activex/core/multipart/iconv_text_decoder.h"
#include "activex/core/multipart/iconv_text_encoder.h"
#include "activex/core/multipart/tests/encoder_cases.h"

using namespace pelmora;

TEST(IconvTextDecoder, ReadsBackWhatTheEncoderWrote) {
    const IconvTextDecoder decoder;
    for (const auto& c : testing_support::kEncoderCases) {
        // Once a character has become "?", its bytes no longer tell which one it was.
        if (c.bytes.find('?') != std::string::npos) continue;  // lossy cases do not come back
        std::wstring text;
        std::wstring error;
        EXPECT_TRUE(decoder.Decode(c.charset, c.bytes, text, error)) << testing::PrintToString(error);
        EXPECT_EQ(text, c.text) << testing::PrintToString(std::wstring(c.charset));
    }
}

// The decoder steps over one byte per failure, so the unfinished E4 B8 gives two replacement
// characters: E4 fails first, then B8 on its own. The mark is dropped by character set: EF BB BF
// at the start is three ordinary letters in iso-8859-1.
TEST(IconvTextDecoder, DropsTheSetsOwnByteOrderMarkAndReplacesInvalidBytes) {
    struct Case {
        const wchar_t* charset;
        std::string bytes;
        std::wstring text;
    } const cases[] = {
        {L"utf-8",
         "\xEF\xBB\xBF"
         "a.png",
         L"a.png"},
        {L"UTF-8", "a\xEF\xBB\xBF", L"a\uFEFF"},  // only at the start
        {L"unicode",
         std::string("\xFF\xFE"
                     "a\0",
                     4),
         L"a"},
        {L"utf-16be", std::string("\xFE\xFF\0a", 4), L"a"},
        {L"iso-8859-1", "\xEF\xBB\xBF", L"\u00ef\u00bb\u00bf"},  // no mark in this set
        {L"utf-8",
         "a\xFF"
         "b",
         L"a\uFFFDb"},
        {L"utf-8", "a\xE4\xB8", L"a\uFFFD\uFFFD"},  // cut short at the end
        {L"utf-8", "", L""},
    };
    const IconvTextDecoder decoder;
    for (const Case& c : cases) {
        std::wstring text;
        std::wstring error;
        EXPECT_TRUE(decoder.Decode(c.charset, c.bytes, text, error)) << testing::PrintToString(error);
        EXPECT_EQ(text, c.text) << testing::PrintToString(std::wstring(c.charset)) << " "
                                << testing::PrintToString(c.bytes);
    }
}

TEST(IconvTextDecoder, RefusesUnknownNames) {
    const IconvTextDecoder decoder;
    for (const wchar_t* name : {L"no-such-set", L""}) {
        std::wstring text;
        std::wstring error;
        EXPECT_FALSE(decoder.Decode(name, "a", text, error));
        // Looking for the name with its quotes makes sure the message repeats exactly what the
        // caller passed.
        EXPECT_NE(error.find(L"\"" + std::wstring(name) + L"\""), std::wstring::npos);
    }
}
