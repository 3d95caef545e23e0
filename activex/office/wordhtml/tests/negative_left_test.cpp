// The one-pass negative-left step against hand-derived results and against the pattern it replaces.
#include "activex/office/wordhtml/negative_left.h"

#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

// Checks that a negative length of a given property becomes zero inside tags that have a style
// attribute. Each row goes through the one-pass function and the pattern oracle with the same
// property name, and both must give the same literal text. The rows also fix what stays untouched:
// text outside tags, unclosed tags and positive lengths.
struct NegativeLeftCase {
    const char* name;
    // Searched for without regard to case and as a plain part of the text, so "left" also hits
    // "padding-left". The name is written back as given here: "MARGIN-LEFT:-1PT" becomes
    // "margin-left:0PT".
    const wchar_t* property;
    const wchar_t* text;
    const wchar_t* expected;
};

void PrintTo(const NegativeLeftCase& c, std::ostream* os) { *os << c.name; }

// Minus sign, digits and points give way to a single 0 and the unit stays, so "-5.4pt" becomes
// "0pt", while "-pt" has no digit and is kept. One value is changed per tag: "left:-1pt;left:-2pt"
// ends as "left:0pt;left:-2pt". A positive value does not use up that one change. Quotes are not
// tracked, so "left:-1" in a title behind the style is changed as well.
const NegativeLeftCase kCases[] = {
    {"no_tags", L"margin-left", L"margin-left:-5pt", L"margin-left:-5pt"},
    {"margin", L"margin-left", L"<p class=MsoNormal style='margin-left:-5.4pt;text-indent:21.0pt'>x</p>",
     L"<p class=MsoNormal style='margin-left:0pt;text-indent:21.0pt'>x</p>"},
    {"positive_kept", L"margin-left", L"<p style='margin-left:5.4pt'>x</p>", L"<p style='margin-left:5.4pt'>x</p>"},
    {"blanks_before_minus", L"margin-left", L"<p style='margin-left: \t-3pt'>", L"<p style='margin-left:0pt'>"},
    {"minus_needs_a_digit", L"margin-left", L"<p style='margin-left:-pt'>", L"<p style='margin-left:-pt'>"},
    {"point_counts_as_digit", L"margin-left", L"<p style='margin-left:-.5pt'>", L"<p style='margin-left:0pt'>"},
    {"only_the_first_in_a_tag", L"left", L"<p style='left:-1pt;left:-2pt'>", L"<p style='left:0pt;left:-2pt'>"},
    {"first_negative_after_a_positive", L"left", L"<p style='margin-left:5pt;left:-3pt'>",
     L"<p style='margin-left:5pt;left:0pt'>"},
    {"left_inside_longer_name", L"left", L"<p style='padding-left:-2pt'>", L"<p style='padding-left:0pt'>"},
    {"case_ignored_name_written_as_given", L"margin-left", L"<P STYLE='MARGIN-LEFT:-1PT'>",
     L"<P STYLE='margin-left:0PT'>"},
    {"needs_white_space_before_style", L"left", L"<p xstyle='left:-1pt'>", L"<p xstyle='left:-1pt'>"},
    {"value_after_a_later_style", L"left", L"<p data-style=1 style='left:-1pt'>", L"<p data-style=1 style='left:0pt'>"},
    {"value_before_style_only", L"left", L"<p title='left:-1' style='top:1pt'>",
     L"<p title='left:-1' style='top:1pt'>"},
    {"value_anywhere_after_style", L"left", L"<p style='top:1pt' title='left:-1'>",
     L"<p style='top:1pt' title='left:0'>"},
    {"tag_needs_a_name", L"left", L"< style='left:-1pt'>", L"< style='left:-1pt'>"},
    {"unclosed_tag", L"left", L"<p style='left:-1pt'", L"<p style='left:-1pt'"},
    {"not_across_tags", L"left", L"<p style='top:1pt'>left:-1pt<b>", L"<p style='top:1pt'>left:-1pt<b>"},
    {"each_tag", L"left", L"<p style='left:-1'><span style=\"left:-2\">", L"<p style='left:0'><span style=\"left:0\">"},
    {"less_than_inside_a_tag", L"left", L"<a title=\"<b style=left:-1\">", L"<a title=\"<b style=left:0\">"},
    {"line_end_before_style", L"margin-left", L"<td\r\nstyle='margin-left:-2pt'>", L"<td\r\nstyle='margin-left:0pt'>"},
    {"no_break_space_before_style", L"left", L"<p\u00a0style='left:-1'>", L"<p\u00a0style='left:0'>"},
};

class NegativeLeft : public ::testing::TestWithParam<NegativeLeftCase> {};

TEST_P(NegativeLeft, GivesTheExpectedText) {
    EXPECT_EQ(SetNegativeLeftToZero(GetParam().text, GetParam().property), GetParam().expected);
}

TEST_P(NegativeLeft, AgreesWithThePattern) {
    EXPECT_EQ(test::SetNegativeLeftToZeroByPattern(GetParam().text, GetParam().property), GetParam().expected);
}

// Names are taken from the rows, so two rows with the same name would make gtest reject the suite.
INSTANTIATE_TEST_SUITE_P(Cases, NegativeLeft, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NegativeLeftCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelmora
