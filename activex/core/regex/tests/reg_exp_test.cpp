/*
 * Calls the pattern functions directly with small literal inputs and compares the results, with no
 * script engine involved. The replacing functions come first, then group extraction, testing and
 * the listing of matches, with error cases among them. Some tests repeat the same calls on
 * purpose, because a result or an error must not depend on whether the pattern was used before.
 * The tests share no variables, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "activex/core/regex/reg_exp.h"
#include "activex/core/regex/tests/script_syntax_cases.h"

using namespace pelmora;

TEST(RegReplace, ReplacesEveryMatchIgnoringCase) {
    EXPECT_EQ(RegReplace(L"A-b", L"[a-z]", L"x"), L"x-x");
    EXPECT_EQ(RegReplace(L"abc", L"q+", L"x"), L"abc");
    EXPECT_EQ(RegReplace(L"", L"q", L"x"), L"");
    EXPECT_EQ(RegReplace(L"aXa", L"x", L""), L"aa");
}

TEST(RegReplace, FollowsTheScriptReplacementRules) {
    for (const fixtures::ReplacementCase& c : fixtures::kReplacementCases)
        EXPECT_EQ(RegReplace(c.text, c.pattern, c.replacement), c.expected)
            << testing::PrintToString(std::wstring(c.replacement));
}

TEST(RegReplace, EmptyMatchesAdvanceLikeAGlobalScriptSearch) {
    // The empty match before "b" gives one x, "aaa" the second, and the empty match at the end of
    // the text the third.
    EXPECT_EQ(RegReplace(L"baaa", L"a*", L"x"), L"xbxx");
    EXPECT_EQ(RegReplace(L"ab", L"", L"-"), L"-a-b-");
    EXPECT_EQ(RegReplace(L"abc", L"^", L">"), L">abc");
    EXPECT_EQ(RegReplace(L"a\nb", L"$", L"<"), L"a\nb<");
}

TEST(RegReplace, LazyMatchOverFourMegabytes) {
    const std::wstring inner(2 * 1024 * 1024, L'x');  // two of them: 4 MB between the tags
    const std::wstring text = L"<p>" + inner + L"\n" + inner + L"</p><p>y</p>";
    // Two matches show that the lazy repeat stops at the first "</p>"; a greedy one would swallow
    // both paragraphs and give a single "P".
    EXPECT_EQ(RegReplace(text, L"<p>[\\s\\S]*?</p>", L"P"), L"PP");
    // The extra 1 is the line feed between the two halves.
    EXPECT_EQ(RegSubMatch(text, L"<p>((?:[^<]|<)*?)</p>", 0).size(), 2 * inner.size() + 1);
}

TEST(RegReplace, AGivenUpTextComesBackUncopiedWhenNothingMatches) {
    // Long enough to lie outside the string object itself, so that moving the string keeps its
    // buffer address. A short text could be stored inside the object and would change address with
    // each move.
    std::wstring text(4096, L'x');
    const wchar_t* const storage = text.data();
    const std::wstring kept = RegReplace(std::move(text), L"q", L"y");
    EXPECT_EQ(kept, std::wstring(4096, L'x'));
    EXPECT_EQ(kept.data(), storage);
    // With a match it replaces like the copying form.
    std::wstring matched = L"A-b";
    EXPECT_EQ(RegReplace(std::move(matched), L"[a-z]", L"x"), L"x-x");
}

TEST(RegReplaceAll, RepeatsUntilNothingChanges) {
    EXPECT_EQ(RegReplaceAll(L"<b><b>x</b></b>", L"<b>([^<]*)</b>", L"$1"), L"x");
    // The five spaces shrink to three, two and then one, as each pass halves the pairs it finds; a
    // fourth pass changes nothing.
    EXPECT_EQ(RegReplaceAll(L"a  b     c", L"  ", L" "), L"a b c");
    EXPECT_EQ(RegReplaceAll(L"abc", L"q", L""), L"abc");
    // A pass that matches but gives the same text ends the repetition, first pass or later.
    EXPECT_EQ(RegReplaceAll(L"abc", L"b", L"b"), L"abc");
    // The first pass turns the two spaces into one. The second still matches "a" but writes it
    // back unchanged, so comparing texts, not looking for matches, must end the loop.
    EXPECT_EQ(RegReplaceAll(L"a  x", L"(\\s)\\s|(a)", L"$1$2"), L"a x");
}

TEST(RegSubMatch, TakesAGroupOfTheFirstMatchOnly) {
    EXPECT_EQ(RegSubMatch(L"a1 b2", L"([a-z])(\\d)", 0), L"a");
    EXPECT_EQ(RegSubMatch(L"a1 b2", L"([a-z])(\\d)", 1), L"1");
    EXPECT_EQ(RegSubMatch(L"--", L"([a-z])(\\d)", 0), L"");
    EXPECT_EQ(RegSubMatch(L"b", L"(a)?(b)", 0), L"");  // took no part
    EXPECT_EQ(RegSubMatch(L"CHARSET=GB2312\"", L"charset=([^\"]+)", 0), L"GB2312");
}

TEST(RegSubMatch, GroupBeyondThePatternIsAnError) {
    // Groups count from 0, so a pattern with two of them accepts only 0 and 1.
    EXPECT_THROW(RegSubMatch(L"a1", L"([a-z])(\\d)", 2), RegExpError);
    EXPECT_THROW(RegSubMatch(L"a1", L"([a-z])", -1), RegExpError);
    EXPECT_THROW(RegSubMatch(L"a1", L"[a-z]", 0), RegExpError);
}

TEST(RegTest, AnswersWhetherThePatternMatchesAnywhere) {
    EXPECT_FALSE(RegTest(L"[^a-z0-9]+", L"jpg"));
    EXPECT_TRUE(RegTest(L"[^a-z0-9]+", L"j pg"));
    EXPECT_FALSE(RegTest(L"[^a-z0-9]+", L"JPG"));
    // The doubled backslash hands the escape to the pattern syntax, while in the text the compiler
    // itself makes the character.
    EXPECT_TRUE(RegTest(L"\\u3000", L"\u6587\u3000"));
    EXPECT_FALSE(RegTest(L"\\u3000", L"\u6587 "));
    EXPECT_TRUE(RegTest(L"[\\u3000 ]+$", L"x\u3000 "));
}

TEST(RegExp, ResultsStayTheSameWhenTheCacheOverflows) {
    // More distinct patterns than the cache holds, each used twice.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 200; ++i) {
            // The number makes each pattern distinct: for 7, "v7" on "v7w" gives "<v7>w".
            const std::wstring n = std::to_wstring(i);
            ASSERT_EQ(RegReplace(L"v" + n + L"w", L"v" + n, L"<$&>"), L"<v" + n + L">w");
        }
}

TEST(RegExp, RejectedPatternsRaiseRegExpErrorEveryTime) {
    // The second try shows that a rejected pattern is rejected again when it is repeated.
    for (int i = 0; i < 2; ++i) EXPECT_THROW(RegReplace(L"a", L"(a", L""), RegExpError);
}

TEST(RegExecute, ListsEveryMatchWithItsGroups) {
    const auto matches = RegExecute(L"x A1 b y c3", L"([a-z])(\\d)?(?=\\s|$)");
    ASSERT_EQ(matches.size(), 5u);  // x, A1, b, y, c3
    EXPECT_EQ(matches[1].position, 2u);
    EXPECT_EQ(matches[1].value, L"A1");
    EXPECT_EQ(matches[1].groups, (std::vector<std::wstring>{L"A", L"1"}));
    // A group that took no part keeps its place as empty text, so group indexes stay the same for
    // each match.
    EXPECT_EQ(matches[2].groups, (std::vector<std::wstring>{L"b", L""}));
    EXPECT_TRUE(RegExecute(L"abc", L"\\d").empty());
}

TEST(RegExp, AMatchBeyondTheEnginesLimitsRaisesRegExpError) {
    // With no "b" to find, the nested repeats can split the 30 letters in exponentially many ways,
    // and the engine gives up.
    EXPECT_THROW(RegTest(L"(a*)*b", std::wstring(30, L'a')), RegExpError);
}

// The text reaches the page as a failed call's description: a tag and words of ours, never the
// engine's own sentence about its limits.
TEST(RegExp, AMatchBeyondTheEnginesLimitsIsReportedInWordsOfOurOwn) {
    for (int i = 0; i < 2; ++i) {
        try {
            RegReplace(std::wstring(30, L'a'), L"(a*)*b", L"");
            ADD_FAILURE() << "the engine did not give up";
        } catch (const RegExpError& e) {
            EXPECT_STREQ(e.what(), kMatchBeyondLimitsText);
            // Searching backwards from position 0 can only hit the very start, so this is a prefix
            // check.
            EXPECT_EQ(std::string(e.what()).rfind("RegExp:", 0), 0u);
        }
    }
}
