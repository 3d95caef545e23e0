// The one-pass finishing steps (blanks before the end of a bare tag, empty paragraphs kept open)
// against hand-derived results and against the patterns they replace.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/empty_paragraphs.h"
#include "activex/office/wordhtml/tag_end_blanks.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

struct FinishingCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
};

void PrintTo(const FinishingCase& c, std::ostream* os) { *os << c.name; }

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

const auto kCaseName = [](const ::testing::TestParamInfo<FinishingCase>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Cases, TagEndBlanks, ::testing::ValuesIn(kTagEndBlankCases), kCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, EmptyParagraphs, ::testing::ValuesIn(kEmptyParagraphCases), kCaseName);

}  // namespace
}  // namespace pelmora
