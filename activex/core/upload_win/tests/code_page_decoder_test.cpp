// The Windows text decoder reads back what the encoders write, as the native one does.
#include <gtest/gtest.h>

#include "activex/core/multipart/tests/encoder_cases.h"
#include "activex/core/upload_win/code_page_decoder.h"

using namespace pelmora;

// Runs the encoder's cases backwards. A "?" in the bytes may stand for a replaced character, so
// such a case is skipped even if its text really holds a question mark.
TEST(CodePageTextDecoder, ReadsBackWhatTheEncoderWrote) {
    const CodePageTextDecoder decoder;
    for (const auto& c : testing_support::kEncoderCases) {
        if (c.bytes.find('?') != std::string::npos) continue;  // lossy cases do not come back
        std::wstring text;
        std::wstring error;
        EXPECT_TRUE(decoder.Decode(c.charset, c.bytes, text, error)) << testing::PrintToString(error);
        EXPECT_EQ(text, c.text) << testing::PrintToString(std::wstring(c.charset));
    }
}

// A mark counts only in its own set: EF BB BF vanishes in UTF-8 but stays as three characters in
// iso-8859-1.
TEST(CodePageTextDecoder, DropsTheSetsOwnByteOrderMarkAndReplacesInvalidBytes) {
    // The UTF-16 inputs hold a zero byte and so need the explicit length of 4. Splitting a literal
    // after a hex escape keeps a following "a" or "b" from being read as another hex digit.
    struct Case {
        const wchar_t* charset;
        std::string bytes;
        std::wstring text;
    } const cases[] = {
        {L"utf-8",
         "\xEF\xBB\xBF"
         "a.png",
         L"a.png"},
        {L"unicode",
         std::string("\xFF\xFE"
                     "a\0",
                     4),
         L"a"},
        {L"utf-16be", std::string("\xFE\xFF\0a", 4), L"a"},
        {L"iso-8859-1", "\xEF\xBB\xBF", L"\u00ef\u00bb\u00bf"},
        {L"utf-8",
         "a\xFF"
         "b",
         L"a\uFFFDb"},
        {L"gb2312", "\xCE\xC4.png", L"\u6587.png"},
        {L"utf-8", "", L""},
    };
    const CodePageTextDecoder decoder;
    for (const Case& c : cases) {
        std::wstring text;
        std::wstring error;
        EXPECT_TRUE(decoder.Decode(c.charset, c.bytes, text, error)) << testing::PrintToString(error);
        EXPECT_EQ(text, c.text) << testing::PrintToString(std::wstring(c.charset));
    }
}

// The name is looked up before the bytes are touched, so even plain ASCII input fails, and the
// caller gets a description.
TEST(CodePageTextDecoder, RefusesUnknownNames) {
    const CodePageTextDecoder decoder;
    std::wstring text;
    std::wstring error;
    EXPECT_FALSE(decoder.Decode(L"no-such-set", "a", text, error));
    EXPECT_FALSE(error.empty());
}
