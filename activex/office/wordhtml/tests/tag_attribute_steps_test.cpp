// The one-pass language-attribute and absolute-position steps against hand-derived results and
// against the patterns they replace.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/absolute_position.h"
#include "activex/office/wordhtml/lang_attribute.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

// Carries no function pointers, unlike a table that mixes steps: the fixture decides which step
// runs, so a row must stand in the table of its own step.
struct TagStepCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
};

// Lets GoogleTest name the case in a failure instead of dumping the bytes of the struct.
void PrintTo(const TagStepCase& c, std::ostream* os) { *os << c.name; }

// One attribute goes from a tag, the first with an unquoted value: <p lang="en" lang=de> keeps the
// quoted one and loses the other. A single white-space character goes with it, so after \r\n the
// \r stays. The value ends at the first character that cannot belong to it, which leaves ;x in
// <p;x>.
const TagStepCase kLangCases[] = {
    {"no_tags", L"a lang=en b", L"a lang=en b"},
    {"word_value", L"<span lang=EN-US style='x'>a</span>", L"<span style='x'>a</span>"},
    {"only_the_first", L"<p lang=a lang=b>", L"<p lang=b>"},
    {"quoted_value_kept", L"<p lang=\"en\">", L"<p lang=\"en\">"},
    {"quoted_first_then_bare", L"<p lang=\"en\" lang=de>", L"<p lang=\"en\">"},
    {"value_stops_at_other_characters", L"<p lang=zh-cn;x>", L"<p;x>"},
    {"needs_white_space", L"<p xlang=en>", L"<p xlang=en>"},
    {"case_ignored", L"<P LANG=EN>", L"<P>"},
    {"only_the_white_space_next_to_it", L"<td\r\nlang=en>", L"<td\r>"},
    {"not_across_tags", L"<p> lang=en", L"<p> lang=en"},
    {"unclosed_tag", L"<p lang=en", L"<p lang=en"},
    {"each_tag", L"<p lang=a><b lang=c>", L"<p><b>"},
    {"tag_needs_a_name", L"< lang=en>", L"< lang=en>"},
    {"less_than_inside_tag", L"<a title=\"<b lang=en\">", L"<a title=\"<b\">"},
};

// The declaration goes with the blanks after its colon but without its semicolon, hence the ;; in
// word_style. The word style must come earlier in the same tag, yet it need not be the attribute
// that holds the declaration: a title after a style is changed, a title before it is not.
const TagStepCase kAbsoluteCases[] = {
    {"no_tags", L"position:absolute", L"position:absolute"},
    {"word_style", L"<p align=center style='text-align:center;position:absolute;left:-12.0pt'>",
     L"<p align=center style='text-align:center;;left:-12.0pt'>"},
    {"blanks_before_value", L"<p style='position: \tabsolute'>", L"<p style=''>"},
    {"other_value_kept", L"<p style='position:relative'>", L"<p style='position:relative'>"},
    {"only_the_first", L"<p style='position:absolute;position:absolute'>", L"<p style=';position:absolute'>"},
    {"needs_style_before", L"<p title='position:absolute' style='x'>", L"<p title='position:absolute' style='x'>"},
    {"any_text_after_style", L"<p style='x' title='position:absolute'>", L"<p style='x' title=''>"},
    {"style_inside_the_name", L"<pstyle=position:absolute>", L"<pstyle=>"},
    {"style_without_blank", L"<pxstyle='position:absolute'>", L"<pxstyle=''>"},
    {"case_ignored", L"<P STYLE='POSITION:ABSOLUTE'>", L"<P STYLE=''>"},
    {"unclosed_tag", L"<p style='position:absolute'", L"<p style='position:absolute'"},
    {"not_across_tags", L"<p style=x>position:absolute", L"<p style=x>position:absolute"},
    {"each_tag", L"<p style=position:absolute><b style=position:absolute>", L"<p style=><b style=>"},
};

// Two empty fixtures, so that each step can be bound to its own table. Names such as no_tags may
// then occur in both tables without clashing.
class LangAttributes : public ::testing::TestWithParam<TagStepCase> {};
class AbsolutePositions : public ::testing::TestWithParam<TagStepCase> {};

TEST_P(LangAttributes, GivesTheExpectedText) { EXPECT_EQ(RemoveLangAttributes(GetParam().text), GetParam().expected); }

// The oracle is held to the same hand-derived text as the one-pass step, so the two cannot agree
// on a wrong result unnoticed.
TEST_P(LangAttributes, AgreesWithThePattern) {
    EXPECT_EQ(test::RemoveLangAttributesByPattern(GetParam().text), GetParam().expected);
}

TEST_P(AbsolutePositions, GivesTheExpectedText) {
    EXPECT_EQ(RemoveAbsolutePositions(GetParam().text), GetParam().expected);
}

TEST_P(AbsolutePositions, AgreesWithThePattern) {
    EXPECT_EQ(test::RemoveAbsolutePositionsByPattern(GetParam().text), GetParam().expected);
}

// Shared by both suites, since their parameter type is the same. The prefix Cases can be used
// twice because the suite names differ.
const auto kCaseName = [](const ::testing::TestParamInfo<TagStepCase>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Cases, LangAttributes, ::testing::ValuesIn(kLangCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, AbsolutePositions, ::testing::ValuesIn(kAbsoluteCases), kCaseName);

}  // namespace
}  // namespace pelmora
