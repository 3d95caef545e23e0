// The one-pass smart-tag step against hand-derived results and against the pattern it replaces.
#include "activex/office/wordhtml/smart_tags.h"

#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

struct SmartTagCase {
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
};

void PrintTo(const SmartTagCase& c, std::ostream* os) { *os << c.name; }

const SmartTagCase kCases[] = {
    {"no_tags", L"<p>plain</p>", L"<p>plain</p>"},
    {"empty_text", L"", L""},
    {"simple", L"<p><st1:place w:st=\"on\">Paris</st1:place></p>", L"<p>Paris</p>"},
    {"two_in_a_row", L"<st1:City>A</st1:City>, <st2:place>B</st2:place>.", L"A, B."},
    {"nested_names", L"<st1:City><st1:place>Springfield</st1:place></st1:City>", L"<st1:place>Springfield</st1:place>"},
    // The inner element of the same name closes the outer one; the second closing tag stays.
    {"same_name_nested", L"<st1:place><st1:place>x</st1:place></st1:place>", L"<st1:place>x</st1:place>"},
    // "country" has no closing tag: every shorter prefix is tried, none has one either.
    {"hyphenated_unmatched", L"<st1:country-region w:st=\"on\">China</st1:country-region>",
     L"<st1:country-region w:st=\"on\">China</st1:country-region>"},
    {"hyphenated_closed_later_by_its_first_word", L"<st1:country-region>China</st1:country-region> and </st1:country>",
     L"China</st1:country-region> and "},
    // The name backs off to the longest prefix that has a closing tag further on.
    {"backs_off_to_prefix", L"<st1:placename>a</st1:place>b", L"ab"},
    {"longest_prefix_wins", L"<st1:placename>a</st1:place>b</st1:placename>c", L"a</st1:place>bc"},
    {"shortest_prefix_is_one_letter", L"<st1:place>a</st1:p>", L"a"},
    {"prefix_needs_a_word_character", L"<st1:place>a</st1:>", L"<st1:place>a</st1:>"},
    {"prefix_closed_before_longer", L"<st1:abc>x</st1:a>y</st1:ab>z", L"x</st1:a>yz"},
    {"digits_must_agree", L"<st12:x>y</st1:x>", L"<st12:x>y</st1:x>"},
    {"many_digits", L"<st12:x>y</st12:x>", L"y"},
    {"no_digits", L"<st:x>y</st:x>", L"<st:x>y</st:x>"},
    {"word_characters", L"<st1:a_b2>z</st1:a_b2>", L"z"},
    {"case_ignored", L"<ST1:Place>x</st1:PLACE>", L"x"},
    // At least one character of content: an empty element waits for the next closing tag.
    {"empty_content", L"<st1:place></st1:place>y</st1:place>", L"</st1:place>y"},
    {"empty_content_only", L"<st1:place></st1:place>", L"<st1:place></st1:place>"},
    {"unclosed", L"<st1:place>x", L"<st1:place>x"},
    {"opening_without_end", L"<st1:place x", L"<st1:place x"},
    {"closing_with_blank", L"<st1:place>x</st1:place >", L"<st1:place>x</st1:place >"},
    {"closing_with_longer_name", L"<st1:place>x</st1:placename>", L"<st1:place>x</st1:placename>"},
    {"line_ends_in_content", L"<st1:place>a\r\nb</st1:place>", L"a\r\nb"},
    {"attribute_ends_at_first_bracket", L"<st1:a b=\"x>y\">c</st1:a>", L"y\">c"},
    {"opening_inside_attribute", L"<st1:a b=\"<st1:c>\">d</st1:c>", L"<st1:a b=\"\">d"},
    {"closing_inside_content_of_unclosed", L"<st1:a><st1:b>c</st1:b>", L"<st1:a>c"},
    {"not_after_a_match", L"<st1:a>x</st1:a></st1:a>", L"x</st1:a>"},
    {"name_after_less_than_only", L"< st1:a>x</st1:a>", L"< st1:a>x</st1:a>"},
    {"other_text_kept", L"\u4e2d<st1:chsdate Year=\"2016\" Month=\"3\">2016-3-1</st1:chsdate>\u6587",
     L"\u4e2d2016-3-1\u6587"},
};

class SmartTags : public ::testing::TestWithParam<SmartTagCase> {};

TEST_P(SmartTags, GivesTheExpectedText) { EXPECT_EQ(UnwrapSmartTags(GetParam().text), GetParam().expected); }

TEST_P(SmartTags, AgreesWithThePattern) {
    EXPECT_EQ(test::UnwrapSmartTagsByPattern(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SmartTags, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SmartTagCase>& info) { return info.param.name; });

// Text built to make the pattern back off through every prefix of long names: the one pass
// gives the same text.
TEST(SmartTagsLongText, AgreesWithThePatternOnHyphenatedNamesWithoutClosingTags) {
    std::wstring text;
    for (int i = 0; i < 200; ++i) {
        text += L"<p><st1:country-region w:st=\"on\"><st1:place w:st=\"on\">Place " + std::to_wstring(i) +
                L"</st1:place></st1:country-region> <st1:PlaceName>N</st1:PlaceName></p>\r\n";
    }
    text += L"</st1:country></st1:countr>";
    EXPECT_EQ(UnwrapSmartTags(text), test::UnwrapSmartTagsByPattern(text));
}

}  // namespace
}  // namespace pelmora
