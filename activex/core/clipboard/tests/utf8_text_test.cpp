/*
 * Runs Utf8ToText over a table of byte strings, one named test per row. Chars builds the expected
 * text in the platform's wchar_t form, so the same rows hold for 16-bit and 32-bit wide
 * characters.
 */
#include "activex/core/clipboard/utf8_text.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace pelmora {
namespace {

// Expected text from code points, in the platform's wchar_t form.
std::wstring Chars(std::initializer_list<char32_t> codes) {
    std::wstring text;
    for (char32_t c : codes) {
        if (sizeof(wchar_t) == 2 && c > 0xFFFF) {
            // 0x1F600 less 0x10000 is 0xF600, which splits into 0xD83D and 0xDE00.
            text += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            text += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            text += static_cast<wchar_t>(c);
        }
    }
    return text;
}

struct Case {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // A std::string rather than a C string, so that a row can hold a NUL byte.
    std::string bytes;
    std::wstring expected;
};

class Utf8ToTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8ToTextTest, Table) { EXPECT_EQ(Utf8ToText(GetParam().bytes), GetParam().expected); }

constexpr char32_t R = 0xFFFD;

// The number of R shows where decoding resumes. E0 80 80 gives three, because the second byte
// already rules the form out and each 80 is then stray; E4 B8 at the end gives one, because both
// bytes could have begun a character.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf8ToTextTest,
                         ::testing::Values(Case{"Empty", "", L""}, Case{"Ascii", "a<b>", L"a<b>"},
                                           Case{"TwoThreeFourBytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80",
                                                Chars({0xE9, 0x4E2D, 0x1F600})},
                                           Case{"NulIsACharacter", std::string("a\0b", 3), Chars({'a', 0, 'b'})},
                                           Case{"StrayContinuation", "\x80x", Chars({R, 'x'})},
                                           Case{"OverlongTwoByte", "\xC0\x80", Chars({R, R})},
                                           Case{"OverlongThreeByte", "\xE0\x80\x80", Chars({R, R, R})},
                                           Case{"Surrogate", "\xED\xA0\x80", Chars({R, R, R})},
                                           Case{"AboveUnicode", "\xF4\x90\x80\x80", Chars({R, R, R, R})},
                                           Case{"InvalidLead", "\xF5\xFF", Chars({R, R})},
                                           Case{"CutShortAtEnd", "a\xE4\xB8", Chars({'a', R})},
                                           Case{"CutShortBeforeAscii", "\xF0\x9F\x98z", Chars({R, 'z'})}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelmora
