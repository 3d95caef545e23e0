/*
 * Checks the split and both escapers against the pattern functions they serve. The split tests
 * compare single pieces and then join them all, which shows that no character is lost or doubled.
 */
#include "activex/core/match_split/match_split.h"

#include <gtest/gtest.h>

#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

std::wstring Join(const std::vector<MatchSegment>& segments) {
    std::wstring text;
    for (const MatchSegment& s : segments) text += s.text;
    return text;
}

TEST(SplitByMatches, AlternatesPlainAndMatchedPiecesWithGroups) {
    const std::wstring text = L"a<b x=1>c<I>d";
    // The second group is optional and takes its leading blank with it, so "<b x=1>" gives " x=1"
    // while "<I>" gives an empty string.
    const auto segments = SplitByMatches(text, L"<([a-z]+)( [^>]*)?>");
    ASSERT_EQ(segments.size(), 5u);
    EXPECT_FALSE(segments[0].matched);
    EXPECT_EQ(segments[0].text, L"a");
    EXPECT_TRUE(segments[1].matched);
    EXPECT_EQ(segments[1].text, L"<b x=1>");
    EXPECT_EQ(segments[1].groups, (std::vector<std::wstring>{L"b", L" x=1"}));
    EXPECT_EQ(segments[3].text, L"<I>");                                    // case ignored
    EXPECT_EQ(segments[3].groups, (std::vector<std::wstring>{L"I", L""}));  // group without part
    EXPECT_EQ(segments[4].text, L"d");
    EXPECT_EQ(Join(segments), text);
}

TEST(SplitByMatches, EdgesOfTheText) {
    EXPECT_TRUE(SplitByMatches(L"", L"x").empty());
    const auto whole = SplitByMatches(L"xx", L"x");
    ASSERT_EQ(whole.size(), 2u);
    EXPECT_TRUE(whole[0].matched && whole[1].matched);
    const auto none = SplitByMatches(L"abc", L"z");
    ASSERT_EQ(none.size(), 1u);
    EXPECT_FALSE(none[0].matched);
}

TEST(SplitByMatches, TextHoldingDollarsSurvives) {
    // "$1" and "$&" would be expanded in a replacement; here they are plain data and have to come
    // through as they are.
    const std::wstring text = L"$1 <a>$&</a> $$";
    const auto segments = SplitByMatches(text, L"<a>(.*?)</a>");
    EXPECT_EQ(Join(segments), text);
    EXPECT_EQ(segments.at(1).groups.at(0), L"$&");
}

TEST(EscapePatternText, SpecialCharactersMatchLiterally) {
    for (const std::wstring literal : {L"p:not(.x)", L"a+b", L"[x]{2}", L"\\d|^$", L"*?."}) {
        SCOPED_TRACE(std::string(literal.begin(), literal.end()));
        // The anchors make the pattern cover the whole input. Unescaped, "a+b" would match "aab"
        // but not itself.
        const std::wstring pattern = L"^" + EscapePatternText(literal) + L"$";
        EXPECT_TRUE(RegTest(pattern, literal));
        EXPECT_FALSE(RegTest(pattern, literal + L"x"));
    }
}

TEST(EscapeReplacementText, DollarsStayLiteral) {
    // The escaped form is "$$1$$&$$$$"; replacing "a" with it gives the literal text back,
    // followed by the untouched "b".
    EXPECT_EQ(RegReplace(L"ab", L"(a)", EscapeReplacementText(L"$1$&$$")), L"$1$&$$b");
}

}  // namespace
}  // namespace pelmora
