/*
 * Runs a table of text and pattern pairs through MatchesTitlePattern, covering the kinds of
 * pattern element, the case and whole-text rules and one costly mismatch.
 */
#include <gtest/gtest.h>

#include "activex/capture/window_search/title_pattern.h"

using namespace pelmora;

TEST(TitlePattern, Table) {
    // The last row guards the running time: many runs over 200 equal letters with no final "b"
    // would take a matcher that retries every run a huge number of steps.
    struct Case {
        std::wstring text, pattern;
        bool matches;
    } const cases[] = {
        {L"IEFrame", L"IEFrame", true},
        {L"ieframe", L"IEFrame", false},   // case-sensitive
        {L"IEFrame2", L"IEFrame", false},  // whole text
        {L"", L"*", true},
        {L"anything at all", L"*", true},
        {L"", L"", true},
        {L"a", L"", false},
        {L"Capture", L"C?pture", true},
        {L"Cpture", L"C?pture", false},
        {L"Page 7", L"Page #", true},
        {L"Page x", L"Page #", false},
        {L"b", L"[abc]", true},
        {L"d", L"[abc]", false},
        {L"q", L"[a-z]", true},
        {L"Q", L"[a-z]", false},
        {L"d", L"[!abc]", true},
        {L"a", L"[!abc]", false},
        {L"[x", L"[x", true},  // an unclosed bracket is itself
        {L"Internet Explorer - page", L"*Explorer*", true},
        {L"aXbXc", L"a*b*c", true},
        {L"aXbXd", L"a*b*c", false},
        {L"\u622A\u5C4F", L"\u622A?", true},
        {std::wstring(200, L'a'), L"*a*a*a*a*a*a*a*a*b", false},
    };
    // A failure shows only the pattern's length, which several rows share.
    for (const Case& c : cases) EXPECT_EQ(MatchesTitlePattern(c.text, c.pattern), c.matches) << c.pattern.size();
}
