#include <gtest/gtest.h>

#include <string>

#include "reg_exp.h"

using namespace pelmora;

TEST(RegReplace, ReplacesEveryMatchIgnoringCase) {
    EXPECT_EQ(RegReplace(L"A-b", L"[a-z]", L"x"), L"x-x");
    EXPECT_EQ(RegReplace(L"abc", L"q+", L"x"), L"abc");
    EXPECT_EQ(RegReplace(L"", L"q", L"x"), L"");
    EXPECT_EQ(RegReplace(L"aXa", L"x", L""), L"aa");
}

TEST(RegReplace, FollowsTheScriptReplacementRules) {
    struct Case {
        const wchar_t* text;
        const wchar_t* pattern;
        const wchar_t* replacement;
        const wchar_t* expected;
    } const cases[] = {
        {L"ab", L"(a)(b)", L"$2$1", L"ba"},
        {L"ab", L"(a)(b)", L"[$&]", L"[ab]"},
        {L"ab", L"(a)(b)", L"$$1", L"$1"},
        {L"xaby", L"ab", L"<$`|$'>", L"x<x|y>y"},
        {L"ab", L"(a)(b)", L"$0", L"$0"},            // $0 is no reference
        {L"ab", L"(a)(b)", L"$3", L"$3"},            // a missing group stays as written
        {L"ab", L"(a)(b)", L"$10", L"a0"},           // no group 10: group 1, then "0"
        {L"ab", L"(a)(b)", L"$01", L"a"},            // two-digit form of group 1
        {L"ab", L"(a)(b)", L"$", L"$"},
        {L"ab", L"(a)(b)", L"$x", L"$x"},
        {L"abcdefghijk", L"(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", L"$11$10$1", L"kja"},
        {L"b", L"(a)?b", L"[$1]", L"[]"},            // a group that took no part is empty
        {L"a.png", L"(a)", L"C:\\dir\\$1\\n", L"C:\\dir\\a\\n.png"},  // backslashes are text
        {L"x", L"x", L"\\$&", L"\\x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegReplace(c.text, c.pattern, c.replacement), c.expected)
            << testing::PrintToString(std::wstring(c.replacement));
}

TEST(RegReplace, EmptyMatchesAdvanceLikeAGlobalScriptSearch) {
    EXPECT_EQ(RegReplace(L"baaa", L"a*", L"x"), L"xbxx");
    EXPECT_EQ(RegReplace(L"ab", L"", L"-"), L"-a-b-");
    EXPECT_EQ(RegReplace(L"abc", L"^", L">"), L">abc");
    EXPECT_EQ(RegReplace(L"a\nb", L"$", L"<"), L"a\nb<");
}

TEST(RegReplace, LazyMatchOverFourMegabytes) {
    const std::wstring inner(2 * 1024 * 1024, L'x');  // two of them: 4 MB between the tags
    const std::wstring text = L"<p>" + inner + L"\n" + inner + L"</p><p>y</p>";
    EXPECT_EQ(RegReplace(text, L"<p>[\\s\\S]*?</p>", L"P"), L"PP");
    EXPECT_EQ(RegSubMatch(text, L"<p>((?:[^<]|<)*?)</p>", 0).size(), 2 * inner.size() + 1);
}

TEST(RegReplaceAll, RepeatsUntilNothingChanges) {
    EXPECT_EQ(RegReplaceAll(L"<b><b>x</b></b>", L"<b>([^<]*)</b>", L"$1"), L"x");
    EXPECT_EQ(RegReplaceAll(L"a  b     c", L"  ", L" "), L"a b c");
    EXPECT_EQ(RegReplaceAll(L"abc", L"q", L""), L"abc");
}

TEST(RegSubMatch, TakesAGroupOfTheFirstMatchOnly) {
    EXPECT_EQ(RegSubMatch(L"a1 b2", L"([a-z])(\\d)", 0), L"a");
    EXPECT_EQ(RegSubMatch(L"a1 b2", L"([a-z])(\\d)", 1), L"1");
    EXPECT_EQ(RegSubMatch(L"--", L"([a-z])(\\d)", 0), L"");
    EXPECT_EQ(RegSubMatch(L"b", L"(a)?(b)", 0), L"");  // took no part
    EXPECT_EQ(RegSubMatch(L"CHARSET=GB2312\"", L"charset=([^\"]+)", 0), L"GB2312");
}

TEST(RegSubMatch, GroupBeyondThePatternIsAnError) {
    EXPECT_THROW(RegSubMatch(L"a1", L"([a-z])(\\d)", 2), RegExpError);
    EXPECT_THROW(RegSubMatch(L"a1", L"([a-z])", -1), RegExpError);
    EXPECT_THROW(RegSubMatch(L"a1", L"[a-z]", 0), RegExpError);
}

TEST(RegTest, AnswersWhetherThePatternMatchesAnywhere) {
    EXPECT_FALSE(RegTest(L"[^a-z0-9]+", L"jpg"));
    EXPECT_TRUE(RegTest(L"[^a-z0-9]+", L"j pg"));
    EXPECT_FALSE(RegTest(L"[^a-z0-9]+", L"JPG"));
    EXPECT_TRUE(RegTest(L"\\u3000", L"\u6587\u3000"));
    EXPECT_FALSE(RegTest(L"\\u3000", L"\u6587 "));
    EXPECT_TRUE(RegTest(L"[\\u3000 ]+$", L"x\u3000 "));
}

TEST(RegExp, ResultsStayTheSameWhenTheCacheOverflows) {
    // More distinct patterns than the cache holds, each used twice.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 200; ++i) {
            const std::wstring n = std::to_wstring(i);
            ASSERT_EQ(RegReplace(L"v" + n + L"w", L"v" + n, L"<$&>"), L"<v" + n + L">w");
        }
}

TEST(RegExp, RejectedPatternsRaiseRegExpErrorEveryTime) {
    for (int i = 0; i < 2; ++i) EXPECT_THROW(RegReplace(L"a", L"(a", L""), RegExpError);
}

TEST(RegExecute, ListsEveryMatchWithItsGroups) {
    const auto matches = RegExecute(L"x A1 b y c3", L"([a-z])(\\d)?(?=\\s|$)");
    ASSERT_EQ(matches.size(), 5u);  // x, A1, b, y, c3
    EXPECT_EQ(matches[1].position, 2u);
    EXPECT_EQ(matches[1].value, L"A1");
    EXPECT_EQ(matches[1].groups, (std::vector<std::wstring>{L"A", L"1"}));
    EXPECT_EQ(matches[2].groups, (std::vector<std::wstring>{L"b", L""}));
    EXPECT_TRUE(RegExecute(L"abc", L"\\d").empty());
}
