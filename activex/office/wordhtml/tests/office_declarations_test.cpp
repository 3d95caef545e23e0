// The one-pass "mso-" declaration step against hand-derived results and against the pattern it
// replaces, repeated until nothing changes as the clean-up runs it.
#include "activex/office/wordhtml/office_declarations.h"

#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

// Checks the removal of "mso-" declarations from style values in one kind of quotes. Each row
// names that quote, and the function and the oracle must both reach the text that is left once no
// further removal is possible. Other declarations, the attribute itself and text outside tags have
// to survive.
struct DeclarationCase {
    const char* name;
    // The quote that opens the style value. Values in the other kind are left alone, so a text
    // with both kinds needs a call for each.
    wchar_t quote;
    const wchar_t* text;
    const wchar_t* expected;
};

void PrintTo(const DeclarationCase& c, std::ostream* os) { *os << c.name; }

// A declaration needs a name, a colon and at least one character of value, and takes its semicolon
// along. The value runs to the next semicolon, so "mso-a:1 mso-b:2;c:3" leaves "c:3", whereas
// "mso-a:;b:1" stays whole. Only directly adjoining declarations form one run. In "mso-a:1;
// mso-b:2" the blank parts two runs and is all that remains.
const DeclarationCase kCases[] = {
    {"no_tags", L'\'', L"mso-a:1;", L"mso-a:1;"},
    {"one", L'\'', L"<p style='mso-a:1'>x</p>", L"<p style=''>x</p>"},
    {"run_between_others", L'\'', L"<p class=x style='a:1;mso-b:2;mso-c-d:3;e:4'>", L"<p class=x style='a:1;e:4'>"},
    {"separate_runs_need_repeats", L'\'', L"<p style='mso-a:1;b:2;mso-c:3;d:4;mso-e:5'>", L"<p style='b:2;d:4;'>"},
    {"double_quoted", L'"', L"<span style=\"font:7.0pt;mso-list:Ignore\">", L"<span style=\"font:7.0pt;\">"},
    {"other_quote_untouched", L'"', L"<span style='mso-list:Ignore'>", L"<span style='mso-list:Ignore'>"},
    {"case_ignored", L'\'', L"<P STYLE='MSO-A:1;b:2'>", L"<P STYLE='b:2'>"},
    {"value_may_hold_blanks_and_quotes_of_the_other_kind", L'\'',
     L"<p style='mso-fareast-font-family:\"Times New Roman\";color:red'>", L"<p style='color:red'>"},
    {"value_without_semicolon_runs_on", L'\'', L"<p style='mso-a:1 mso-b:2;c:3'>", L"<p style='c:3'>"},
    {"blank_before_next_declaration_ends_run", L'\'', L"<p style='mso-a:1; mso-b:2'>", L"<p style=' '>"},
    {"empty_value_matches_nothing", L'\'', L"<p style='mso-a:;b:1'>", L"<p style='mso-a:;b:1'>"},
    {"name_needs_colon", L'\'', L"<p style='mso-a;b:1'>", L"<p style='mso-a;b:1'>"},
    {"tag_needs_blank_after_name", L'\'', L"<p\tstyle='mso-a:1'><br/style='mso-a:1'>",
     L"<p\tstyle=''><br/style='mso-a:1'>"},
    {"any_attribute_ending_in_style", L'\'', L"<p xstyle='mso-a:1'>", L"<p xstyle=''>"},
    {"second_style_attribute", L'\'', L"<p style='a:1' style='mso-b:2'>", L"<p style='a:1' style=''>"},
    {"style_inside_another_value_counts", L'\'', L"<p title='style=' mso-a:1'>", L"<p title='style=' '>"},
    {"value_cut_by_tag_end", L'\'', L"<p style='mso-a:1>x'>", L"<p style='mso-a:1>x'>"},
    {"unclosed_tag", L'\'', L"<p style='mso-a:1'", L"<p style='mso-a:1'"},
    {"each_tag", L'\'', L"<p style='mso-a:1'><b style='mso-b:2;c:3'>", L"<p style=''><b style='c:3'>"},
    {"less_than_inside_tag", L'\'', L"<a title=\"<b style='mso-a:1'\">", L"<a title=\"<b style=''\">"},
    {"line_end_after_name", L'\'', L"<table\r\n style='mso-a:1'>", L"<table\r\n style=''>"},
};

class OfficeDeclarations : public ::testing::TestWithParam<DeclarationCase> {};

TEST_P(OfficeDeclarations, GivesTheExpectedText) {
    EXPECT_EQ(RemoveOfficeDeclarations(GetParam().text, GetParam().quote), GetParam().expected);
}

TEST_P(OfficeDeclarations, AgreesWithThePattern) {
    // The oracle takes a flag in place of the character: true for the double quote, false for
    // anything else.
    EXPECT_EQ(test::RemoveOfficeDeclarationsByPattern(GetParam().text, GetParam().quote == L'"'), GetParam().expected);
}

// Each row yields one case for each of the two tests above, named after the row.
INSTANTIATE_TEST_SUITE_P(Cases, OfficeDeclarations, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DeclarationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelmora
