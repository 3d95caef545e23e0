// The Windows text encoder against the same cases as the native one, and over the whole charset table.
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/core/multipart/tests/encoder_cases.h"
#include "activex/core/upload_win/code_page_encoder.h"

using namespace pelmora;
using testing_support::kEncoderCases;

TEST(CodePageTextEncoder, GivesTheSharedBytesWithQuestionMarksForWhatASetCannotHold) {
    const CodePageTextEncoder encoder;
    for (const auto& c : kEncoderCases) {
        std::string bytes;
        std::wstring error;
        EXPECT_TRUE(encoder.Encode(c.charset, c.text, bytes, error)) << testing::PrintToString(error);
        EXPECT_EQ(bytes, c.bytes) << testing::PrintToString(std::wstring(c.charset)) << " "
                                  << testing::PrintToString(c.text);
    }
}

// Every name converts where the system has its code page (or a stand-in with the same bytes);
// the others fail with a description that names the set and the code page, never silently.
TEST(CodePageTextEncoder, EveryNameOfTheTableConvertsWhereTheSystemHasItsCodePage) {
    size_t count = 0;
    const CharsetName* names = CharsetNames(count);
    const CodePageTextEncoder encoder;
    for (size_t i = 0; i < count; ++i) {
        const unsigned codePage = names[i].codePage;
        const unsigned standIn = StandInCodePage(codePage);
        const bool available = IsValidCodePage(codePage) || (standIn != 0 && IsValidCodePage(standIn)) ||
                               codePage == kCodePageUtf16LittleEndian || codePage == kCodePageUtf16BigEndian;
        std::string bytes;
        std::wstring error;
        const bool encoded = encoder.Encode(names[i].name, L"a?\u00e9", bytes, error);
        EXPECT_EQ(encoded, available) << testing::PrintToString(std::wstring(names[i].name));
        if (!encoded) {
            EXPECT_NE(error.find(L"code page " + std::to_wstring(codePage)), std::wstring::npos)
                << testing::PrintToString(error);
        }
    }
}

TEST(CodePageTextEncoder, RefusesUnknownNames) {
    const CodePageTextEncoder encoder;
    for (const wchar_t* name : {L"no-such-set", L"utf 8", L"iso-8859-16", L""}) {
        std::string bytes;
        std::wstring error;
        EXPECT_FALSE(encoder.Encode(name, L"a", bytes, error)) << testing::PrintToString(std::wstring(name));
        EXPECT_NE(error.find(L"\"" + std::wstring(name) + L"\""), std::wstring::npos) << testing::PrintToString(error);
    }
}

TEST(CodePageTextEncoder, LongTextsWithManyReplacements) {
    std::wstring mixed;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        mixed += L"a\u0e01\U0001F600";
        expected += "a??";
    }
    std::string bytes;
    std::wstring error;
    ASSERT_TRUE(CodePageTextEncoder().Encode(L"gb2312", mixed, bytes, error));
    EXPECT_EQ(bytes, expected);
}
