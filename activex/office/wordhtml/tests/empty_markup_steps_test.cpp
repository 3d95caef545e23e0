// The one-pass empty-span, empty-style-attribute and paragraph-mark steps against hand-derived
// results and against the patterns they replace.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/empty_spans.h"
#include "activex/office/wordhtml/empty_style_attributes.h"
#include "activex/office/wordhtml/paragraph_marks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

// One row of a table: the same text and expected result are given to the one-pass step and to its
// pattern, so a row has to hold for both.
struct MarkupStepCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* name;
    const wchar_t* text;
    // Equal to the text in rows where the step must leave its input alone.
    const wchar_t* expected;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in
// failure messages instead of its raw bytes.
void PrintTo(const MarkupStepCase& c, std::ostream* os) { *os << c.name; }

// Removals repeat until no empty span is left, but text joined by a removal counts only from the
// next pass. In "<spa<span></span>n <span></span>" the first pass takes out both complete spans
// and leaves "<span ", which has no closing tag. Had the joined "<span " been used at once, it
// would have reached the last ">" and the whole text would have gone.
const MarkupStepCase kEmptySpanCases[] = {
    {"no_spans", L"<p>a</p>", L"<p>a</p>"},
    {"word_shape", L"<p>a<span style='mso-spacerun:yes'></span>b</p>", L"<p>ab</p>"},
    {"bare", L"<span></span>", L""},
    {"content_kept", L"<span>a</span>", L"<span>a</span>"},
    {"nested_empties", L"<span a><span b><span c></span></span></span>x", L"x"},
    {"sibling_empties_then_outer", L"<span a><span b></span><span c></span></span>", L""},
    {"outer_keeps_content", L"<span a>x<span b></span></span>", L"<span a>x</span>"},
    {"span_inside_opening_tag_goes_with_it", L"<span title=<span></span>!", L"!"},
    {"open_tag_ended_by_earlier_greater", L"<span a>b<span></span>", L"<span a>b"},
    {"removal_joins_a_new_one", L"<spa<span></span>n x></span>y", L"y"},
    {"joined_opening_waits_for_the_next_pass", L"<spa<span></span>n <span></span>", L"<span "},
    {"joined_opening_takes_a_later_closing", L"<spa<span></span>n x></span><span></span>", L""},
    {"removal_joins_a_name_only", L"<p><spa<span></span>n>z</span>", L"<p><span>z</span>"},
    {"case_ignored", L"<SPAN class=x></Span>", L""},
    {"longer_name_counts", L"<spanner></span>", L""},
    {"blank_in_closing_tag_kept", L"<span></span >", L"<span></span >"},
    {"line_ends_in_tag", L"<span\r\nclass=x></span>", L""},
    {"unclosed", L"<span></spa", L"<span></spa"},
    {"closing_without_opening", L"a></span>", L"a></span>"},
};

// At most one attribute goes from each tag, the first empty one, and the white space before it
// stays: "<p  style=''>" keeps both blanks. A tag runs to its first ">", so in "<a title=\"<b x
// style=''\">" the inner "<b" shares the outer tag's end and one cut serves both.
const MarkupStepCase kEmptyStyleCases[] = {
    {"no_tags", L"style=''", L"style=''"},
    {"single_quotes", L"<p class=x style=''>a</p>", L"<p class=x >a</p>"},
    {"double_quotes", L"<span style=\"\">", L"<span >"},
    {"blanks_inside", L"<p style=' \r\n'>", L"<p >"},
    {"mixed_quotes_kept", L"<p style='\">", L"<p style='\">"},
    {"value_kept", L"<p style='a:1'>", L"<p style='a:1'>"},
    {"only_the_first", L"<p style='' style=\"\">", L"<p  style=\"\">"},
    {"first_empty_after_a_full_one", L"<p style='a:1' style=''>", L"<p style='a:1' >"},
    {"name_ending_in_style", L"<p xstyle=''>", L"<p x>"},
    {"needs_white_space_after_name", L"<p/style=''>", L"<p/style=''>"},
    {"tab_after_name", L"<p\tstyle=''>", L"<p\t>"},
    {"after_two_blanks", L"<p  style=''>", L"<p  >"},
    {"case_ignored", L"<P STYLE=''>", L"<P >"},
    {"unclosed_tag", L"<p style=''", L"<p style=''"},
    {"not_across_tags", L"<p a>style=''>", L"<p a>style=''>"},
    {"each_tag", L"<p a style=''><b a style=\"\">", L"<p a ><b a >"},
    {"less_than_inside_tag", L"<a title=\"<b x style=''\">", L"<a title=\"<b x \">"},
};

// Unlike the empty spans, these marks are removed in a single round: "<o:p><o:p></o:p></o:p>"
// loses the inner pair, and the outer pair this leaves empty stays. Between the tags only complete
// "&nbsp;" entities count as empty.
const MarkupStepCase kParagraphMarkCases[] = {
    {"empty", L"<p>a<o:p></o:p></p>", L"<p>a</p>"},
    {"no_break_spaces", L"<o:p>&nbsp;&nbsp;</o:p>x", L"x"},
    {"text_kept", L"<o:p>a</o:p>", L"<o:p>a</o:p>"},
    {"space_then_text_kept", L"<o:p>&nbsp;a</o:p>", L"<o:p>&nbsp;a</o:p>"},
    {"case_ignored", L"<O:P>&NBSP;</O:p>", L""},
    {"attributes_kept", L"<o:p x></o:p>", L"<o:p x></o:p>"},
    {"nested_opening_tag", L"<o:p><o:p></o:p></o:p>", L"<o:p></o:p>"},
    {"unclosed", L"<o:p>&nbsp;", L"<o:p>&nbsp;"},
    {"half_entity", L"<o:p>&nbsp</o:p>", L"<o:p>&nbsp</o:p>"},
    {"each_mark", L"<o:p></o:p>a<o:p>&nbsp;</o:p>b", L"ab"},
};

// Each step has a fixture of its own because GoogleTest binds a table to a suite by class name;
// with one shared fixture every table would run against all the steps.
class EmptySpans : public ::testing::TestWithParam<MarkupStepCase> {};
class EmptyStyleAttributes : public ::testing::TestWithParam<MarkupStepCase> {};
class EmptyParagraphMarks : public ::testing::TestWithParam<MarkupStepCase> {};

TEST_P(EmptySpans, GivesTheExpectedText) { EXPECT_EQ(RemoveEmptySpans(GetParam().text), GetParam().expected); }

// Checks the table itself against the pattern. If only this test fails for a row, the expected
// text departs from the pattern; if only the other one fails, the step does.
TEST_P(EmptySpans, AgreesWithThePattern) {
    EXPECT_EQ(test::RemoveEmptySpansByPattern(GetParam().text), GetParam().expected);
}

TEST_P(EmptyStyleAttributes, GivesTheExpectedText) {
    EXPECT_EQ(RemoveEmptyStyleAttributes(GetParam().text), GetParam().expected);
}

TEST_P(EmptyStyleAttributes, AgreesWithThePattern) {
    EXPECT_EQ(test::RemoveEmptyStyleAttributesByPattern(GetParam().text), GetParam().expected);
}

TEST_P(EmptyParagraphMarks, GivesTheExpectedText) {
    EXPECT_EQ(RemoveEmptyParagraphMarks(GetParam().text), GetParam().expected);
}

TEST_P(EmptyParagraphMarks, AgreesWithThePattern) {
    EXPECT_EQ(test::RemoveEmptyParagraphMarksByPattern(GetParam().text), GetParam().expected);
}

// The same row name may appear in several tables, as "case_ignored" does, because the suite name
// keeps the full test names apart.
const auto kCaseName = [](const ::testing::TestParamInfo<MarkupStepCase>& info) { return info.param.name; };
// The full name reads like "Cases/EmptySpans.AgreesWithThePattern/nested_empties", which is the
// form a test filter has to match.
INSTANTIATE_TEST_SUITE_P(Cases, EmptySpans, ::testing::ValuesIn(kEmptySpanCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, EmptyStyleAttributes, ::testing::ValuesIn(kEmptyStyleCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, EmptyParagraphMarks, ::testing::ValuesIn(kParagraphMarkCases), kCaseName);

}  // namespace
}  // namespace pelmora
