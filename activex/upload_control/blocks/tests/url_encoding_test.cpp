/*
 * Tests the query encoding at two levels: the byte escaping alone, over all 256 values, and the
 * full path from wide text through a real iconv conversion, including its refusal of an unknown
 * set.
 */
#include "activex/upload_control/blocks/url_encoding.h"

#include <gtest/gtest.h>

#include "activex/core/multipart/iconv_text_encoder.h"

using namespace pelmora;

// The same character appears under two sets because the escapes follow the converted bytes: U+6587
// is three bytes in utf-8 but two in gb2312.
TEST(UrlEncode, KeepsLettersAndDigitsAndEscapesEveryOtherByte) {
    struct Case {
        const wchar_t* charset;
        const wchar_t* text;
        const wchar_t* encoded;
    } const cases[] = {
        {L"utf-8", L"a b.txt", L"a+b%2Etxt"},
        {L"utf-8", L"\u6587", L"%E6%96%87"},
        {L"gb2312", L"\u6587", L"%CE%C4"},
        {L"utf-8", L"\n", L"%0A"},
        {L"utf-8", L"-_.~", L"%2D%5F%2E%7E"},
        {L"utf-8", L"AZaz09", L"AZaz09"},
        {L"UNICODE", L"a", L"a%00"},         // no byte-order mark
        {L"iso-8859-1", L"\u4e2d", L"%3F"},  // not in the set: "?"
        {L"utf-8", L"", L""},
    };
    const IconvTextEncoder encoder;
    for (const Case& c : cases) {
        std::wstring encoded;
        std::wstring error;
        // A failed conversion ends the test here, before the comparison below can use a result
        // that was not produced.
        ASSERT_TRUE(UrlEncode(encoder, c.charset, c.text, encoded, error)) << testing::PrintToString(error);
        EXPECT_EQ(encoded, c.encoded) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(UrlEncode, EveryByteValueBecomesLettersDigitsPlusOrPercent) {
    std::string all;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) all.push_back(static_cast<char>(byte));
    const std::wstring encoded = UrlEncodeBytes(all);
    EXPECT_EQ(encoded.find_first_not_of(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+%"),
              std::wstring::npos);
    EXPECT_EQ(encoded.substr(0, 6), L"%00%01");
    // 0xFF is negative where char is signed, so this also covers the unsigned conversion.
    EXPECT_EQ(encoded.substr(encoded.size() - 3), L"%FF");
}

TEST(UrlEncode, RefusesAnUnknownCharacterSet) {
    const IconvTextEncoder encoder;
    std::wstring encoded;
    std::wstring error;
    EXPECT_FALSE(UrlEncode(encoder, L"no-such-set", L"a", encoded, error));
    EXPECT_FALSE(error.empty());
}
