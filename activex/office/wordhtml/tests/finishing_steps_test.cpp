// The one-pass finishing steps (blanks before the end of a bare tag, empty inline elements,
// empty paragraphs kept open) against hand-derived results and against the patterns they replace.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/empty_inline_elements.h"
#include "activex/office/wordhtml/empty_paragraphs.h"
#include "activex/office/wordhtml/tag_end_blanks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

// Runs literal texts through three finishing steps, each of which exists as a one-pass function
// and as a pattern-based oracle. A row holds the input and the one text that both must give, so
// when only one of the two tests fails, its name tells which implementation departs from the row.
// The three tables share this row type but feed separate parameterized suites, joined to them at
// the end of the code.
struct FinishingCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
};

// gtest finds this printer by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failing row would be shown as the raw bytes of its pointers.
void PrintTo(const FinishingCase& c, std::ostream* os) { *os << c.name; }

// Blanks go only where nothing but word characters stands between the less-than sign and the
// blanks, and the tag then ends. A slash, a colon or an attribute therefore keeps them, as in
// "o:p" followed by a blank. A no-break space is removed like any other blank.
const FinishingCase kTagEndBlankCases[] = {
    {"bare_tag", L"<p >a</p>", L"<p>a</p>"},
    {"line_ends_and_tabs", L"<span\r\n\t >", L"<span>"},
    {"attributes_kept", L"<p class=x >", L"<p class=x >"},
    {"no_blanks", L"<p>", L"<p>"},
    {"closing_tag_kept", L"</p >", L"</p >"},
    {"needs_a_name", L"< >", L"< >"},
    {"name_of_word_characters", L"<o:p >", L"<o:p >"},
    {"unclosed", L"<p  ", L"<p  "},
    {"less_than_before", L"<<b >", L"<<b>"},
    {"each_tag", L"<b ><i\t>x", L"<b><i>x"},
    {"no_break_space_counts", L"<b\u00a0>", L"<b>"},
};

// The opening tag runs to the first greater-than sign and may hold another less-than sign, while
// the closing tag must follow at once and hold no blank. Letter case is ignored and kept as
// written.
const FinishingCase kEmptyParagraphCases[] = {
    {"bare", L"<p></p>", L"<p>&nbsp;</p>"},
    {"with_attributes", L"<p class=MsoNormal></p>", L"<p class=MsoNormal>&nbsp;</p>"},
    {"content_kept", L"<p>a</p>", L"<p>a</p>"},
    {"case_ignored", L"<P ALIGN=center></P>", L"<P ALIGN=center>&nbsp;</P>"},
    {"other_tag_starting_with_p", L"<pre></p>", L"<pre></p>"},
    {"line_end_after_name", L"<p\r\nclass=x></p>", L"<p\r\nclass=x>&nbsp;</p>"},
    {"blank_in_closing_tag", L"<p></p >", L"<p></p >"},
    {"unclosed", L"<p class=x", L"<p class=x"},
    {"less_than_inside_tag", L"<p title=<p></p>", L"<p title=<p>&nbsp;</p>"},
    {"each_paragraph", L"<p></p><p x></p>", L"<p>&nbsp;</p><p x>&nbsp;</p>"},
};

// Expected texts are those after repeated passes: taking out an inner empty element can join the
// text around it into a new one, which must go too. Order matters in the "joined_opening" row.
// Both inner elements go in the same pass and leave "b b" with its less-than signs; joining the
// first remainder to the text behind it at once would make one long empty b element and leave
// nothing.
const FinishingCase kEmptyInlineCases[] = {
    {"each_name",
     L"<span a></span><font></font><b></b><strong x></strong><u></u><underline></underline><i></i>"
     L"<a name=x></a>.",
     L"."},
    {"content_kept", L"<b>x</b>", L"<b>x</b>"},
    {"long_opening_tag_with_content", L"<span>1.<span style='font:7.0pt Times New Roman'>x</span></span>",
     L"<span>1.<span style='font:7.0pt Times New Roman'>x</span></span>"},
    {"nested_empties", L"<b><i><u x></u></i></b>y", L"y"},
    {"outer_keeps_content", L"<b>x<i></i></b>", L"<b>x</b>"},
    {"name_must_end_at_blank_or_end", L"<bx></bx><br></br><abbr></abbr>", L"<bx></bx><br></br><abbr></abbr>"},
    {"longer_name_of_the_list", L"<underline class=x></underline>", L""},
    {"closing_name_must_be_the_same", L"<b></i>", L"<b></i>"},
    {"closing_name_case_ignored", L"<B></b><Span></SPAN>", L""},
    {"other_names_kept", L"<p></p><em></em>", L"<p></p><em></em>"},
    {"opening_inside_another_opening", L"<i title=<b></b>!", L"<i title=!"},
    {"outer_opening_of_same_name_wins", L"<b title=<b x></b>!", L"!"},
    {"opening_ended_by_an_earlier_greater", L"<b x>y<b></b>", L"<b x>y"},
    {"removal_joins_a_new_one", L"<b<i></i> x></b>z", L"z"},
    {"removal_joins_a_name", L"<p><fo<b></b>nt>z</font>", L"<p><font>z</font>"},
    {"line_end_after_name", L"<span\r\nclass=x></span>", L""},
    {"joined_opening_waits_for_the_next_pass", L"<b<b\r\n</b></b> <b<b\r\n</b></b>", L"<b <b"},
    {"blank_in_closing_tag_kept", L"<b></b >", L"<b></b >"},
    {"unclosed", L"<b></b", L"<b></b"},
    {"kelvin_sign_is_not_k", L"<\u212a></\u212a>", L"<\u212a></\u212a>"},
};

class EmptyInlineElements : public ::testing::TestWithParam<FinishingCase> {};

TEST_P(EmptyInlineElements, GivesTheExpectedText) {
    EXPECT_EQ(RemoveEmptyInlineElements(GetParam().text), GetParam().expected);
}

TEST_P(EmptyInlineElements, AgreesWithThePattern) {
    EXPECT_EQ(test::RemoveEmptyInlineElementsByPattern(GetParam().text), GetParam().expected);
}

// TEST_P ties its cases to the fixture class, so every step needs a class of its own; with a
// shared one, the rows of one step would also run against the others.
class TagEndBlanks : public ::testing::TestWithParam<FinishingCase> {};
class EmptyParagraphs : public ::testing::TestWithParam<FinishingCase> {};

TEST_P(TagEndBlanks, GivesTheExpectedText) {
    EXPECT_EQ(RemoveBlanksBeforeBareTagEnd(GetParam().text), GetParam().expected);
}

TEST_P(TagEndBlanks, AgreesWithThePattern) {
    EXPECT_EQ(test::RemoveBlanksBeforeBareTagEndByPattern(GetParam().text), GetParam().expected);
}

TEST_P(EmptyParagraphs, GivesTheExpectedText) { EXPECT_EQ(FillEmptyParagraphs(GetParam().text), GetParam().expected); }

TEST_P(EmptyParagraphs, AgreesWithThePattern) {
    EXPECT_EQ(test::FillEmptyParagraphsByPattern(GetParam().text), GetParam().expected);
}

// gtest builds test names from this, so row names must be unique within a table and hold only
// letters, digits and underscores.
const auto kCaseName = [](const ::testing::TestParamInfo<FinishingCase>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Cases, EmptyInlineElements, ::testing::ValuesIn(kEmptyInlineCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, TagEndBlanks, ::testing::ValuesIn(kTagEndBlankCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, EmptyParagraphs, ::testing::ValuesIn(kEmptyParagraphCases), kCaseName);

}  // namespace
}  // namespace pelmora
