// The one-pass plain-mode steps (attributes, kept tags, blanks in tags) against hand-derived
// results and against the patterns they replace.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/kept_tags.h"
#include "activex/office/wordhtml/plain_attributes.h"
#include "activex/office/wordhtml/tag_blanks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

// Holds each plain-mode step to a table of input and expected text, and holds the pattern form of
// the same step to the same table. Both forms are compared with the written result and not with
// each other, so a failure tells which of the two left the rule. The three tables share this one
// struct, and a case's name becomes part of its test's name. The closing test works without a
// table: it compares the kept-tags step directly with its pattern for several word lists.
struct PlainStepCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const PlainStepCase& c, std::ostream* os) { *os << c.name; }

// The attribute kinds go one after the other: class, single-quoted style, double-quoted style,
// lang, then v:shapes in image tags. A later kind therefore sees what an earlier removal left:
// taking the style out of "lstyle='x'ang=en" joins the rest to "lang=en", which then goes too. The
// blank before an attribute stays, which is why four removals in the td case leave five blanks
// before width; only v:shapes takes its blank along. Each kind goes once per tag, so a second
// class or lang stays.
const PlainStepCase kAttributeCases[] = {
    {"no_tags", L"a class=x style='y' lang=en", L"a class=x style='y' lang=en"},
    {"word_paragraph", L"<p class=MsoNormal style='margin:0cm'><span lang=EN-US>a</span></p>",
     L"<p  ><span >a</span></p>"},
    {"all_kinds_in_one_tag", L"<td class=x style='a' style=\"b\" lang=zh-CN width=3>", L"<td     width=3>"},
    {"only_the_first_of_a_kind", L"<p class=a class=b lang=c lang=d>", L"<p  class=b  lang=d>"},
    {"class_value_stops_at_non_word", L"<p class=Mso-Normal>", L"<p -Normal>"},
    {"empty_class_value", L"<p class= x>", L"<p  x>"},
    {"name_needs_white_space_after_it", L"<o:p class=x>", L"<o:p class=x>"},
    {"later_tag_of_the_piece_counts", L"<o:p <b class=x>", L"<o:p <b >"},
    {"no_white_space_before_the_attribute_needed", L"<p xclass=y zlang=en>", L"<p x z>"},
    {"attribute_right_after_the_name_space", L"<p\tclass=x>", L"<p\t>"},
    {"style_value_with_less_than_skipped", L"<p style='a<b' style='c'>", L"<p style='a<b' >"},
    {"style_unclosed_quote_kept", L"<p style='a>b'>", L"<p style='a>b'>"},
    {"style_quotes_must_agree", L"<p style=\"a' style='b>", L"<p style=\"a' style='b>"},
    {"other_quote_inside_the_value", L"<p style='a\" style=\"b'>", L"<p >"},
    {"double_quoted_style", L"<span style=\"color:red\">x</span>", L"<span >x</span>"},
    {"removal_joins_a_new_attribute", L"<p lstyle='x'ang=en>", L"<p >"},
    {"case_ignored", L"<P CLASS=X STYLE='Y' LANG=EN-US>", L"<P   >"},
    {"each_tag", L"<p class=a><b class=c>", L"<p ><b >"},
    {"unclosed_tag_at_the_end", L"<p class=a", L"<p class=a"},
    {"image_shapes", L"<img width=1 src=\"a.png\" v:shapes=\"_x0000_i1025\">", L"<img width=1 src=\"a.png\">"},
    {"shapes_need_white_space_before", L"<img x=1v:shapes=\"a\">", L"<img x=1v:shapes=\"a\">"},
    {"shapes_only_in_image_tags", L"<span v:shapes=\"a\">", L"<span v:shapes=\"a\">"},
    {"shapes_after_a_removed_attribute", L"<img class=x v:shapes=\"a\">", L"<img >"},
    {"removal_makes_an_image_tag", L"<p <style='x'img v:shapes=\"a\">", L"<p <img>"},
    {"image_name_may_go_on", L"<imgx v:shapes=\"a\">", L"<imgx>"},
};

// These are beginnings of tags, not whole names: "p" also keeps pre, and "/p" its end tag.
const wchar_t kPlainWords[] = L"p|/p|br|img";

// A "less than" sign inside a kept tag is tested again as the start of a tag of its own, so the b
// in the title goes while the p around it stays. A removed tag ends at the first "greater than"
// sign, even one inside quotes, and what follows stays as text.
const PlainStepCase kKeptTagCases[] = {
    {"listed_tags_stay", L"<p>a<br>b</p>", L"<p>a<br>b</p>"},
    {"others_go_content_stays", L"<div><b>a</b><img src=x></div>", L"a<img src=x>"},
    {"only_the_start_is_tested", L"<pre>a</pre><body>b", L"<pre>a</pre>b"},
    {"case_ignored", L"<P>a</P><B>b</B>", L"<P>a</P>b"},
    {"less_than_inside_a_kept_tag", L"<p title='<b>'>x", L"<p title=''>x"},
    {"tag_reaches_the_first_greater_than", L"<b title='a>b'>x", L"b'>x"},
    {"unclosed_tag_stays", L"a<b", L"a<b"},
    {"lone_greater_than_stays", L"a>b", L"a>b"},
    {"empty_tag_goes", L"a<>b", L"ab"},
    {"less_than_at_the_end_of_a_piece", L"<p<>", L"<p"},
};

// Only two or more blanks are replaced by a space, so a single line end keeps its kind. Blanks
// before the tag's end go in two moves: in "runs_start_two_after_the_less_than" the four
// characters first become one space, then that space is dropped. At least one word character must
// stand between the "less than" sign and the run, so end tags are left alone.
const PlainStepCase kBlankCases[] = {
    {"run_in_tag_shrinks", L"<p  align=center>", L"<p align=center>"},
    {"every_run", L"<td \r\n width=1 \t\t height=2>", L"<td width=1 height=2>"},
    {"blank_before_end_goes", L"<p >", L"<p>"},
    {"run_before_end_goes", L"<p align=left  \r\n>", L"<p align=left>"},
    {"single_line_end_keeps_its_kind", L"<td\nwidth=1>", L"<td\nwidth=1>"},
    {"text_between_tags_kept", L"a  b <p>  c  </p>", L"a  b <p>  c  </p>"},
    {"tag_needs_a_word_character", L"</p  >< p  >", L"</p  >< p  >"},
    {"runs_start_two_after_the_less_than", L"<p\r\n\r\n>", L"<p>"},
    {"later_tag_of_the_piece", L"</b <i   x>", L"</b <i x>"},
    {"less_than_inside_a_tag", L"<a title='<  b'>", L"<a title='< b'>"},
    {"unclosed_tag", L"<p  a", L"<p  a"},
    {"shortest_tag", L"<b>", L"<b>"},
    {"no_break_space_is_white_space", L"<p\u00a0\u00a0a>", L"<p a>"},
};

// The classes are empty because a suite is instantiated by class name; one for each step lets each
// have its own table.
class PlainAttributes : public ::testing::TestWithParam<PlainStepCase> {};
class KeptTags : public ::testing::TestWithParam<PlainStepCase> {};
class TagBlanks : public ::testing::TestWithParam<PlainStepCase> {};

TEST_P(PlainAttributes, GivesTheExpectedText) {
    EXPECT_EQ(RemovePlainAttributes(GetParam().text), GetParam().expected);
}

TEST_P(PlainAttributes, AgreesWithThePatterns) {
    EXPECT_EQ(test::DropPlainAttributesByPattern(GetParam().text), GetParam().expected);
}

TEST_P(KeptTags, GivesTheExpectedText) {
    EXPECT_EQ(RemoveTagsNotStartingWith(GetParam().text, kPlainWords), GetParam().expected);
}

TEST_P(KeptTags, AgreesWithThePattern) {
    EXPECT_EQ(test::KeepOnlyTagsByPattern(GetParam().text, kPlainWords), GetParam().expected);
}

TEST_P(TagBlanks, GivesTheExpectedText) { EXPECT_EQ(TightenBlanksInTags(GetParam().text), GetParam().expected); }

TEST_P(TagBlanks, AgreesWithThePatterns) {
    EXPECT_EQ(test::TightenTagBlanksByPattern(GetParam().text), GetParam().expected);
}

// GoogleTest accepts only letters, digits and underscores here, and the names must differ within a
// suite.
const auto kCaseName = [](const ::testing::TestParamInfo<PlainStepCase>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Cases, PlainAttributes, ::testing::ValuesIn(kAttributeCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, KeptTags, ::testing::ValuesIn(kKeptTagCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, TagBlanks, ::testing::ValuesIn(kBlankCases), kCaseName);

// Each word list the clean-ups build, with an empty word too: the same tags must stay.
TEST(KeptTagWords, AgreeWithThePatternForEveryList) {
    // The last tags, trx and imgs, begin with listed words without being them, and the empty tag
    // begins with none.
    const std::wstring text =
        L"<p>a</p><PRE>b</pre><br/><img src=x><table><tr><td>c</td><th>d</th></tr></table><sub>e</sub>"
        L"<sup>f</sup><div><b>g</b><body><span>h</span><TR><TD>i</TD></TR><trx><imgs><>";
    // In the last two lists an empty word is the beginning of any tag, so nothing is removed.
    for (const wchar_t* words :
         {L"p|/p|br", L"p|/p|br|img", L"p|/p|br|table|tr|td|th|/table|/tr|/td|/th", L"p|/p|br|img|sub|sup|/sub|/sup",
          L"table|tr|td|th|/table|/tr|/td|/th|img", L"p||br", L""}) {
        EXPECT_EQ(RemoveTagsNotStartingWith(text, words), test::KeepOnlyTagsByPattern(text, words)) << words;
    }
}

}  // namespace
}  // namespace pelmora
