// Constructs whose meaning differs between script patterns and Boost's own syntax.
#include <gtest/gtest.h>

#include "activex/core/regex/pattern_translation.h"
#include "activex/core/regex/reg_exp.h"
#include "activex/core/regex/tests/script_syntax_cases.h"

using namespace pelmora;

TEST(ScriptPatternSyntax, MeansWhatTheScriptEngineMakesOfIt) {
    for (const fixtures::SyntaxCase& c : fixtures::kScriptSyntaxCases)
        EXPECT_EQ(RegTest(c.pattern, c.text), c.matches) << testing::PrintToString(std::wstring(c.pattern)) << " on "
                                                         << testing::PrintToString(std::wstring(c.text));
}

TEST(ScriptPatternSyntax, CountsOnlyCapturingGroups) {
    using regex_detail::CountCapturingGroups;
    // Counted are the parentheses opening (a), (d and (e); "(?:" and "(?=" capture nothing.
    EXPECT_EQ(CountCapturingGroups(L"(a)(?:b)(?=c)(d(e))"), 3);
    // An escaped parenthesis and one inside a class are plain characters.
    EXPECT_EQ(CountCapturingGroups(L"\\(a\\)[(]"), 0);
    EXPECT_EQ(CountCapturingGroups(L"[]](a)"), 1);  // "[]" is a whole (empty) class
    EXPECT_EQ(CountCapturingGroups(L"[^](a)"), 1);
    // The escaped bracket does not close the class; the next one does, which leaves "(a)" outside
    // it and counted.
    EXPECT_EQ(CountCapturingGroups(L"[\\]](a)"), 1);
}

TEST(ScriptPatternSyntax, RejectedPatternsRaiseRegExpError) {
    // In order: an unclosed group, a stray closing parenthesis, an unclosed class, a quantifier
    // with nothing to repeat, a trailing backslash and reversed bounds.
    for (const wchar_t* pattern : {L"(", L"a)", L"[a", L"*a", L"a\\", L"a{2,1}"})
        EXPECT_THROW(RegTest(pattern, L"a"), RegExpError) << testing::PrintToString(std::wstring(pattern));
}
