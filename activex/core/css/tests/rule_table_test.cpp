/*
 * Checks two ways of reading a style sheet. ReadStyleRules answers a table, which Read flattens
 * into an ordered vector so that keys, declarations and their order are compared in one step.
 * ForEachStyleRule hands each rule to a callback, before the lower-casing, splitting and joining
 * that the table's rows show.
 */
#include "activex/core/css/rule_table.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace pelmora {
namespace {

using Rules = std::vector<std::pair<std::wstring, std::wstring>>;  // key, declarations

// The collection counts from 1, so the loop includes Count itself; an empty table gives an empty
// vector.
Rules Read(const std::wstring& css) {
    Collection table = ReadStyleRules(css);
    Rules rules;
    for (int32_t i = 1; i <= table.Count(); ++i) rules.emplace_back(table.Key(i), table.Item(i));
    return rules;
}

struct Case {
    const char* name;
    std::wstring css;
    Rules expected;
};

class ReadStyleRulesTest : public ::testing::TestWithParam<Case> {};

TEST_P(ReadStyleRulesTest, Table) { EXPECT_EQ(Read(GetParam().css), GetParam().expected); }

// Two rules for p share one item: "color:red" and " font-weight:bold; " lose their outer blanks
// and last semicolon and are joined by ";". A comment is not skipped, so its words become part of
// the key that follows.
INSTANTIATE_TEST_SUITE_P(
    Sheets, ReadStyleRulesTest,
    ::testing::Values(Case{"Empty", L"", {}}, Case{"EmptyStyleElement", L"<style></style>", {}},
                      Case{"EmptyRuleBody", L"p{}", {}},
                      Case{"RepeatedSelectorJoins",
                           L"<style>p{color:red}\r\np { font-weight:bold; }</style>",
                           {{L"p", L"color:red;font-weight:bold"}}},
                      Case{"SelectorGroupSplitsAndSkipsEmptyPieces",
                           L"H1, h2 ,, {margin:0}",
                           {{L"h1", L"margin:0"}, {L"h2", L"margin:0"}}},
                      Case{"LowerCasedKey", L"P.MsoNormal\n{margin:0cm}", {{L"p.msonormal", L"margin:0cm"}}},
                      Case{"DoubleQuotesBecomeSingle", L"p{font-family:\"Arial\"}", {{L"p", L"font-family:'Arial'"}}},
                      Case{"LineBreaksAndTabsRemovedFromDeclarations",
                           L"td{\r\n\tcolor:red;\r\n\tborder:\tnone;\r\n}",
                           {{L"td", L"color:red;border:none"}}},
                      Case{"TabRunsInSelectorsBecomeOneSpace", L"div\t\tp{x:1}", {{L"div p", L"x:1"}}},
                      Case{"CommentWordsJoinFirstSelector", L"/* body text */ p{x:1}", {{L"body text */ p", L"x:1"}}},
                      Case{"DollarKeptLiterally", L"p{content:'$1 $&'}", {{L"p", L"content:'$1 $&'"}}},
                      Case{"IdentifiersAndPseudoClassesAreRead",
                           L"#top{a:1} a:hover{b:2}",
                           {{L"#top", L"a:1"}, {L"a:hover", L"b:2"}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A sheet whose last block never closes: its pattern searched from every letter to the end of
// the text and gave up on a few hundred kilobytes.
TEST(ReadStyleRulesTest, ABlockThatNeverClosesIsNoRuleWhateverItsLength) {
    // The 20,000 pieces of 19 characters make an open block of 380,000 characters; only the rule
    // closed before it may come out.
    std::wstring css = L"p {color:red}\r\n.x {";
    for (int i = 0; i < 20000; ++i) css += L"mso-font-charset:0;";
    EXPECT_EQ(Read(css), (Rules{{L"p", L"color:red"}}));
}

TEST(ForEachStyleRuleTest, GivesEachRulesSelectorsAndDeclarationsAsWritten) {
    Rules found;
    ForEachStyleRule(L"/* a */ p, h1 {x:1} }#i{} .c{ y:2 }{z:3} -q{w:4}",
                     [&](const std::wstring& s, const std::wstring& d) { found.emplace_back(s, d); });
    EXPECT_EQ(found, (Rules{{L"a */ p, h1 ", L"x:1"}, {L".c", L" y:2 "}, {L"q", L"w:4"}}));
}

}  // namespace
}  // namespace pelmora
