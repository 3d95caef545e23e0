/*
 * Holds the iconv encoder to the shared byte table, then covers what that table leaves out: sets
 * with shift states, long texts and refused names. A character missing from the set is not an
 * error, so Encode is expected to succeed in every test but the last kind.
 */
#include <gtest/gtest.h>

#include "activex/core/multipart/iconv_text_encoder.h"
#include "activex/core/multipart/tests/encoder_cases.h"

using namespace pelmora;
using testing_support::kEncoderCases;

TEST(IconvTextEncoder, GivesTheSharedBytesWithQuestionMarksForWhatASetCannotHold) {
    const IconvTextEncoder encoder;
    for (const auto& c : kEncoderCases) {
        std::string bytes;
        std::wstring error;
        EXPECT_TRUE(encoder.Encode(c.charset, c.text, bytes, error)) << testing::PrintToString(error);
        EXPECT_EQ(bytes, c.bytes) << testing::PrintToString(std::wstring(c.charset)) << " "
                                  << testing::PrintToString(c.text);
    }
}

// ESC $ B switches ISO-2022-JP to two-byte characters and ESC ( B back to ASCII. The second case
// ends inside the two-byte mode, so its closing escape comes only from the final reset call in
// Encode.
TEST(IconvTextEncoder, StatefulAndFourByteSets) {
    struct Case {
        const wchar_t* charset;
        const wchar_t* text;
        std::string bytes;
    } const cases[] = {
        // The "?" goes out in ASCII mode: the escape back comes before it.
        {L"iso-2022-jp", L"a\u65e5\u0e01b", "a\x1B$BF|\x1B(B?b"},
        {L"iso-2022-jp", L"\u65e5", "\x1B$BF|\x1B(B"},
        {L"gb18030", L"\U0001F600\u4e2d", "\x94\x39\xFC\x36\xD6\xD0"},
    };
    const IconvTextEncoder encoder;
    for (const Case& c : cases) {
        std::string bytes;
        std::wstring error;
        EXPECT_TRUE(encoder.Encode(c.charset, c.text, bytes, error)) << testing::PrintToString(error);
        EXPECT_EQ(bytes, c.bytes) << testing::PrintToString(std::wstring(c.charset));
    }
}

TEST(IconvTextEncoder, EveryNameOfTheTableConverts) {
    size_t count = 0;
    const CharsetName* names = CharsetNames(count);
    const IconvTextEncoder encoder;
    for (size_t i = 0; i < count; ++i) {
        std::string bytes;
        std::wstring error;
        // The text is plain ASCII, so a failure here points at the name's code page or its iconv
        // name and not at the characters.
        EXPECT_TRUE(encoder.Encode(names[i].name, L"a?", bytes, error)) << testing::PrintToString(error);
        EXPECT_FALSE(bytes.empty()) << testing::PrintToString(std::wstring(names[i].name));
    }
}

TEST(IconvTextEncoder, RefusesUnknownNames) {
    const IconvTextEncoder encoder;
    // Names are not matched loosely: "utf 8" with a blank is refused, and so is iso-8859-16,
    // although such a set exists.
    for (const wchar_t* name : {L"no-such-set", L"utf 8", L"iso-8859-16", L""}) {
        std::string bytes;
        std::wstring error;
        EXPECT_FALSE(encoder.Encode(name, L"a", bytes, error)) << testing::PrintToString(std::wstring(name));
        EXPECT_NE(error.find(L"\"" + std::wstring(name) + L"\""), std::wstring::npos) << testing::PrintToString(error);
    }
}

// The output is far larger than the converter's 4096-byte buffer. At three bytes a character, one
// round holds at most 1365 of them, so the text needs over 70 rounds and loses characters if a
// round does not resume where the last one stopped.
TEST(IconvTextEncoder, ConvertsLongTexts) {
    const std::wstring text(100000, L'\u4e2d');
    std::string bytes;
    std::wstring error;
    ASSERT_TRUE(IconvTextEncoder().Encode(L"utf-8", text, bytes, error));
    EXPECT_EQ(bytes.size(), 3 * text.size());
    std::wstring mixed;
    // Every second character fails, so the encoder has to replace and resume 5000 times without
    // skipping an "a".
    for (int i = 0; i < 5000; ++i) mixed += L"a\u0e01";
    ASSERT_TRUE(IconvTextEncoder().Encode(L"gb2312", mixed, bytes, error));
    std::string expected;
    for (int i = 0; i < 5000; ++i) expected += "a?";
    EXPECT_EQ(bytes, expected);
}
