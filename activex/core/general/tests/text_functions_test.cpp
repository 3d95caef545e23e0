/*
 * Checks cutting, splitting, upper-casing and case-insensitive comparison of wide text.
 */
#include <gtest/gtest.h>

#include "activex/core/general/text_functions.h"

using namespace pelmora;

TEST(CutAtDelimiter, CutsAtTheFirstOccurrence) {
    // The explicit length 7 keeps the NUL and "def" in the string; without it the cut would have
    // nothing to do.
    const std::wstring withNul(L"abc\0def", 7);
    EXPECT_EQ(CutAtDelimiter(withNul, std::wstring(1, L'\0')), L"abc");
    EXPECT_EQ(CutAtDelimiter(L"a;b;c", L";"), L"a");
    EXPECT_EQ(CutAtDelimiter(L"abc", L";"), L"abc");
    EXPECT_EQ(CutAtDelimiter(L"abc", L""), L"");
}

// Two delimiters in a row enclose an empty piece, and an empty text is one empty piece, so the
// result has at least one element here.
TEST(SplitText, KeepsEmptyPieces) {
    using Pieces = std::vector<std::wstring>;
    EXPECT_EQ(SplitText(L"a||b", L"|"), (Pieces{L"a", L"", L"b"}));
    EXPECT_EQ(SplitText(L"p, h1,", L","), (Pieces{L"p", L" h1", L""}));
    EXPECT_EQ(SplitText(L"", L"|"), (Pieces{L""}));
    EXPECT_EQ(SplitText(L"a::b", L"::"), (Pieces{L"a", L"b"}));
    EXPECT_EQ(SplitText(L"a|b", L""), (Pieces{L"a|b"}));
}

// Brackets, colon and backslash pass through unchanged.
TEST(ToUpperText, FoldsAsciiLettersOnly) {
    EXPECT_EQ(ToUpperText(L"c:\\abc [x]"), L"C:\\ABC [X]");
    EXPECT_EQ(ToUpperText(L""), L"");
}

// Equality needs equal lengths, while a prefix test ignores what follows the prefix.
TEST(IgnoringCase, ComparesAsToLowerTextWould) {
    EXPECT_TRUE(EqualsIgnoringCase(L"StartHTML", L"starthtml"));
    EXPECT_TRUE(EqualsIgnoringCase(L"", L""));
    EXPECT_FALSE(EqualsIgnoringCase(L"key", L"keys"));
    EXPECT_FALSE(EqualsIgnoringCase(L"a[", L"a{"));  // only letters fold: "[" is no upper-case "{"

    EXPECT_TRUE(StartsWithIgnoringCase(L"Microsoft Word", L"MICROSOFT"));
    EXPECT_TRUE(StartsWithIgnoringCase(L"x", L""));
    EXPECT_FALSE(StartsWithIgnoringCase(L"Micro", L"Microsoft"));
    EXPECT_FALSE(StartsWithIgnoringCase(L"Kingsoft", L"Microsoft"));
}
