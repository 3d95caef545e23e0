#include <gtest/gtest.h>

#include "iconv_text_encoder.h"

using namespace pelmora;

TEST(IconvTextEncoder, EncodesThePageCharsetNamesWithoutByteOrderMark) {
    struct Case {
        const wchar_t* charset;
        const wchar_t* text;
        std::string bytes;
    } const cases[] = {
        {L"utf-8", L"a\u4e2d", "a\xE4\xB8\xAD"},
        {L"UTF-8", L"", ""},
        {L"unicode", L"a\u4e2d", std::string("a\0\x2D\x4E", 4)},
        {L"gb2312", L"\u4e2d\u6587", "\xD6\xD0\xCE\xC4"},
        {L"big5", L"\u4e2d", "\xA4\xA4"},
        {L"iso-8859-1", L"\u00e9", "\xE9"},
    };
    const IconvTextEncoder encoder;
    for (const Case& c : cases) {
        std::string bytes;
        std::wstring error;
        EXPECT_TRUE(encoder.Encode(c.charset, c.text, bytes, error)) << error;
        EXPECT_EQ(bytes, c.bytes) << testing::PrintToString(std::wstring(c.charset));
    }
}

TEST(IconvTextEncoder, RefusesUnknownSetsAndCharactersWithoutAForm) {
    const IconvTextEncoder encoder;
    std::string bytes;
    std::wstring error;
    EXPECT_FALSE(encoder.Encode(L"iso-8859-1", L"ab\u4e2d", bytes, error));
    EXPECT_NE(error.find(L"U+4E2D"), std::wstring::npos) << testing::PrintToString(error);
    EXPECT_FALSE(encoder.Encode(L"no-such-set", L"a", bytes, error));
    EXPECT_FALSE(encoder.Encode(L"utf 8", L"a", bytes, error));
}

TEST(IconvTextEncoder, ConvertsLongTexts) {
    const std::wstring text(100000, L'\u4e2d');
    std::string bytes;
    std::wstring error;
    ASSERT_TRUE(IconvTextEncoder().Encode(L"utf-8", text, bytes, error));
    EXPECT_EQ(bytes.size(), 3 * text.size());
}
