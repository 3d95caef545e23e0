// Constructs whose meaning differs between script patterns and Boost's own syntax.
#include <gtest/gtest.h>

#include "pattern_translation.h"
#include "reg_exp.h"

using namespace pelmora;

struct TestCase {
    const wchar_t* pattern;
    const wchar_t* text;
    bool matches;
};

TEST(ScriptPatternSyntax, MeansWhatTheScriptEngineMakesOfIt) {
    const TestCase cases[] = {
        // "." stops at every line terminator, nothing else.
        {L"a.b", L"a\nb", false},
        {L"a.b", L"a\rb", false},
        {L"a.b", L"a\u2028b", false},
        {L"a.b", L"a\fb", true},
        {L"a.b", L"a\u3000b", true},
        // "^" and "$" only at the ends of the whole text, not around a final line break.
        {L"^b", L"a\nb", false},
        {L"a$", L"a\nb", false},
        {L"b$", L"a\nb", true},
        {L"a$", L"a\n", false},
        // \d \w \s and \b are the ASCII / ECMAScript sets, not the locale's.
        {L"\\w", L"\u4e2d", false},
        {L"\\d", L"\u0663", false},
        {L"\\W", L"\u4e2d", true},
        {L"\\s", L"\u3000", true},
        {L"\\s", L"\u00a0", true},
        {L"\\S", L"\u3000", false},
        {L"[\\s\\S]", L"\n", true},
        {L"[^\\s]", L"\u3000", false},
        {L"[\\W]", L"_", false},
        {L"x\\b", L"x\u4e2d", true},
        {L"x\\B", L"xy", true},
        {L"\\bx", L"_x", false},
        {L"[\\b]", L"\b", true},
        // \uXXXX, \xHH, \cX and octal escapes are characters.
        {L"\\u3000", L"a\u3000b", true},
        {L"[\\u3000\\u00a0]+", L"\u00a0", true},
        {L"\\x41", L"a", true},
        {L"\\cJ", L"\n", true},
        // Identity escapes stand for the character, even where Boost has a meaning for them.
        {L"\\<b\\>", L"<b>", true},
        {L"\\Q", L"q", true},
        {L"\\A", L"xa", true},
        {L"\\z", L"Z", true},
        {L"\\h", L" ", false},
        {L"\\v", L"\v", true},
        {L"\\v", L"\n", false},
        // Braces that are not a quantifier, and brackets Boost would read as class names.
        {L"a{", L"a{", true},
        {L"a{x}", L"a{x}", true},
        {L"a{2}", L"aa", true},
        {L"a{2,}", L"a", false},
        {L"[[:alpha:]]", L":]", true},
        {L"[[:alpha:]]", L"b", false},
        {L"x]", L"x]", true},
        // "[]" matches nothing, "[^]" any character.
        {L"a[]", L"a", false},
        {L"a[^]b", L"a\nb", true},
        // Back-references, also to a group that took no part.
        {L"(a)\\1", L"AA", true},
        {L"(a)?b\\1c", L"bc", true},
        {L"(['\"])x\\1", L"'x\"", false},
        {L"(a)\\2", L"a\x02", true},  // no group 2: an octal escape
        // Lazy quantifiers and look-ahead.
        {L"<b>.*?</b>x", L"<b>1</b><b>2</b>x", true},
        {L"a(?=b)", L"ac", false},
        {L"a(?!b)", L"ab", false},
        // Case is ignored in classes and ranges.
        {L"^[A-Z]+$", L"jpg", true},
        {L"^[^A-Z]+$", L"jpg", false},
        {L"^[a-z]+$", L"JPG", true},
    };
    for (const TestCase& c : cases)
        EXPECT_EQ(RegTest(c.pattern, c.text), c.matches) << testing::PrintToString(std::wstring(c.pattern)) << " on "
                                                         << testing::PrintToString(std::wstring(c.text));
}

TEST(ScriptPatternSyntax, CountsOnlyCapturingGroups) {
    using regex_detail::CountCapturingGroups;
    EXPECT_EQ(CountCapturingGroups(L"(a)(?:b)(?=c)(d(e))"), 3);
    EXPECT_EQ(CountCapturingGroups(L"\\(a\\)[(]"), 0);
    EXPECT_EQ(CountCapturingGroups(L"[]](a)"), 1);  // "[]" is a whole (empty) class
    EXPECT_EQ(CountCapturingGroups(L"[^](a)"), 1);
    EXPECT_EQ(CountCapturingGroups(L"[\\]](a)"), 1);
}

TEST(ScriptPatternSyntax, RejectedPatternsRaiseRegExpError) {
    for (const wchar_t* pattern : {L"(", L"a)", L"[a", L"*a", L"a\\", L"a{2,1}"})
        EXPECT_THROW(RegTest(pattern, L"a"), RegExpError) << testing::PrintToString(std::wstring(pattern));
}
