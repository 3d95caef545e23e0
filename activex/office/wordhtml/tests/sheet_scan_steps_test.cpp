// The spreadsheet clean-up's one-pass steps on the cases that decide their shape (blocks and
// tags that never end, tags inside tags, runs whose removal joins a new declaration, case
// folding), each against its expected text and against the pattern it replaces.
#include <gtest/gtest.h>

#include <string>

#include "activex/office/wordhtml/attribute_cuts.h"
#include "activex/office/wordhtml/blank_rows.h"
#include "activex/office/wordhtml/declaration_steps.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/office_namespace_tags.h"
#include "activex/office/wordhtml/pasted_fallbacks.h"
#include "activex/office/wordhtml/simple_comments.h"
#include "activex/office/wordhtml/style_rule_removals.h"
#include "activex/office/wordhtml/tests/pattern_step_oracles.h"

namespace pelmora {
namespace {

using Step = std::wstring (*)(const std::wstring&);

// A row pairs a one-pass step with its pattern counterpart, one input and the single text that
// both must return. Rows are filled by position, so a field added in the middle would shift the
// values of the existing rows.
struct ScanCase {
    const char* name;
    Step ours;
    // Compared with expected, not with the result of ours, so a failure shows which of the two
    // implementations has moved.
    Step pattern;
    // Turned into a std::wstring when the step is called, so it must not be null, and the input
    // ends at its first null character.
    const wchar_t* text;
    const wchar_t* expected;
};

// GoogleTest finds this overload through the namespace of ScanCase and prints the case name in a
// failure. Without it the report would show the raw bytes of the struct.
void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

// Step takes the text alone, so a second argument has to be bound in a wrapper. The one-pass
// function takes an enum and the oracle a bool, with true standing for Quoted, and the two must
// stay paired. A removal can create a new match: in {mso-n:mso-a:"1";"v"} the inner mso-a:"1";
// goes first, which leaves mso-n:"v", and that goes too, giving {}.
std::wstring Quoted(const std::wstring& t) { return RemoveMsoDeclarationRuns(t, ValueForm::Quoted); }
std::wstring QuotedByPattern(const std::wstring& t) { return test::RemoveMsoDeclarationRunsByPattern(t, true); }
// The same joining happens with bare values: {msmso-a:1;o-b:2} loses mso-a:1; and becomes
// {mso-b:2}, which then empties to {}. A block without a closing brace is left as it was, even
// when complete declarations stand in it.
std::wstring Unquoted(const std::wstring& t) { return RemoveMsoDeclarationRuns(t, ValueForm::Unquoted); }
std::wstring UnquotedByPattern(const std::wstring& t) { return test::RemoveMsoDeclarationRunsByPattern(t, false); }
// White space here includes the ideographic space U+3000, and blanks between the cells do not save
// a row. One cell with text, such as the 1 in row b, keeps its row.
std::wstring WhiteRows(const std::wstring& t) { return RemoveBlankRows(t, BlankCells::WhiteSpace); }
std::wstring WhiteRowsByPattern(const std::wstring& t) { return test::RemoveBlankRowsByPattern(t, true); }
// Stricter than WhiteRows: a cell holding one space keeps its row. The row tag runs to its first
// closing bracket, so in <tr <tr <tr a> the inner openings belong to one tag and the whole text
// goes.
std::wstring EmptyRows(const std::wstring& t) { return RemoveBlankRows(t, BlankCells::Empty); }
std::wstring EmptyRowsByPattern(const std::wstring& t) { return test::RemoveBlankRowsByPattern(t, false); }
// The one-pass steps from here to ShapeNames are called with the text alone, and their pattern
// counterparts stand in kCases without a wrapper. A shape with image data becomes an img that
// takes over src, width and height. In 'width:3pt height:2pt' the width value runs up to the word
// height, so it keeps its trailing blank and gives "width:3pt ;height:2pt".
std::wstring Shapes(const std::wstring& t) { return ReplacePastedShapes(t); }
// Two blocks are treated in opposite ways: the one for VML goes with its content, while the one
// for other readers loses just its markers, so <img src=a> is left.
std::wstring Fallbacks(const std::wstring& t) { return KeepPictureFallbacks(t); }
// The attribute goes together with the blank before it, but something must stand between the tag
// name and that blank: <td x:num="1"> stays, while <td a x:num="2.5" b> becomes <td a b>.
std::wstring CellNumbers(const std::wstring& t) { return RemoveCellNumberValues(t); }
// Handles the mark without a value, and it must be the last thing in the tag: <td a x:num> becomes
// <td a>, but a following b keeps it.
std::wstring CellMarks(const std::wstring& t) { return RemoveCellNumberMarks(t); }
// Replaces border=0 by border=1 and a collapsing style in place. An unfinished <table before the
// real one stays in the text untouched.
std::wstring Borders(const std::wstring& t) { return GiveTablesACollapsedBorder(t); }
// A value containing a less-than sign does not match, and the scan goes on to the next attribute
// of the same tag, so "a<b" stays and "c" goes. An empty value is removed as well.
std::wstring ShapeNames(const std::wstring& t) { return RemoveShapeNames(t); }

// Some rows turn on a minimum length. In office_block_needs_content the end marker directly after
// the start cannot close the block, because at least one character of content is required; the
// block therefore runs on to the second marker, takes the a with it and leaves b. In
// at_rules_need_a_prelude, @page x{a} goes, but @{b} has nothing before its brace, and a quote or
// a semicolon there also keeps the rule. In cell_border_none_once_per_td_block the first
// declaration goes without its semicolon, and the second stays.
const ScanCase kCases[] = {
    // Blocks between markers.
    {"office_block_needs_content", DropOfficeDocumentBlocks, test::DropOfficeDocumentBlocksByPattern,
     L"<!--[if gte mso 9]><![endif]-->a<![endif]-->b", L"b"},
    {"office_block_never_closed", DropOfficeDocumentBlocks, test::DropOfficeDocumentBlocksByPattern,
     L"<!--[if gte mso 9]>x<!--[if gte mso 10]>y", L"<!--[if gte mso 9]>x<!--[if gte mso 10]>y"},
    {"conditional_comment_tag_ends_at_first_close", DropConditionalOfficeComments,
     test::DropConditionalOfficeCommentsByPattern, L"<!--[IF MSO 9]>x<![endif]-->y<![endif]-->", L"y<![endif]-->"},
    {"fallback_unwrapped_vml_dropped", Fallbacks, test::KeepPictureFallbacksByPattern,
     L"<!--[if gte vml 1]><v:shape/><![endif]--><![if !vml]><img src=a><![endif]>", L"<img src=a>"},
    // Comments and Office tags.
    {"comment_ends_at_first_greater_than", RemoveSimpleComments, test::RemoveSimpleCommentsByPattern,
     L"<!-- a --><!-- b > c -->d<!--->", L"<!-- b > c -->d<!--->"},
    {"office_tags_of_three_namespaces", RemoveOfficeNamespaceTags, test::RemoveOfficeNamespaceTagsByPattern,
     L"<v:rect a=1><o:p></O:P></x:ClientData><w:x>< v:a>", L"<w:x>< v:a>"},
    {"office_tag_never_closed", RemoveOfficeNamespaceTags, test::RemoveOfficeNamespaceTagsByPattern, L"<v:a <v:b",
     L"<v:a <v:b"},
    // Pasted shapes.
    {"shape_type_and_shape_become_an_image", Shapes, test::ReplacePastedShapesByPattern,
     LR"(<v:shapetype id=t></v:shapetype><v:shape id=s style='width:3pt;height:2pt'><v:imagedata src="c.png"/></v:shape>)",
     LR"(<img border=0 src="c.png" style="width:3pt;height:2pt">)"},
    {"width_gives_way_to_a_later_height", Shapes, test::ReplacePastedShapesByPattern,
     LR"(<v:shape style='width:3pt height:2pt'><v:imagedata o:t src = "c.png"/></v:shape>)",
     LR"(<img border=0 src="c.png" style="width:3pt ;height:2pt">)"},
    {"shapes_without_an_end_stay", Shapes, test::ReplacePastedShapesByPattern,
     LR"(<v:shape style='width:1;height:1'><v:shape style='width:1;height:1'><v:imagedata src="a"/>)",
     LR"(<v:shape style='width:1;height:1'><v:shape style='width:1;height:1'><v:imagedata src="a"/>)"},
    {"shapes_beside_an_image_go", Shapes, test::ReplacePastedShapesByPattern,
     L"<v:shape\tid=a>x</v:shape><img\tsrc=b><v:shape id=c>", L"<img\tsrc=b><v:shape id=c>"},
    {"fallback_of_a_dropped_shape_kept", KeepFallbacksOfPastedShapes, test::KeepFallbacksOfPastedShapesByPattern,
     L"<!--[if gte vml 1]><v:shape id=a></v:shape><![endif]-->\r\n<![if !vml]><img src=b><![endif]>",
     L"\r\n<img src=b>"},
    {"vml_block_without_a_whole_shape_stays", KeepFallbacksOfPastedShapes, test::KeepFallbacksOfPastedShapesByPattern,
     L"<!--[if gte vml 1]><v:shape id=a><![endif]--></v:shape><![if !vml]><img src=b><![endif]>",
     L"<!--[if gte vml 1]><v:shape id=a><![endif]--></v:shape><![if !vml]><img src=b><![endif]>"},
    // Attributes of tags.
    {"cell_number_needs_a_second_blank", CellNumbers, test::RemoveCellNumberValuesByPattern,
     L"<td x:num=\"1\"><td a x:num=\"2.5\" b><td <td c x:num=\"3\">", L"<td x:num=\"1\"><td a b><td <td c>"},
    {"cell_mark_only_last", CellMarks, test::RemoveCellNumberMarksByPattern, L"<td a x:num b><td a x:num>",
     L"<td a x:num b><td a>"},
    {"border_inside_nested_tags", Borders, test::GiveTablesACollapsedBorderByPattern, L"<table <table border=0>",
     L"<table <table border=1 style=\"border-collapse:collapse;\">"},
    {"shape_names_value_stops_at_less_than", ShapeNames, test::RemoveShapeNamesByPattern,
     L"<img v:shapes=\"a<b\" v:shapes=\"c\"><img\nv:shapes=\"\">", L"<img v:shapes=\"a<b\"><img>"},
    // Rows of blank cells.
    {"blank_rows_with_ideographic_space", WhiteRows, WhiteRowsByPattern,
     L"<tr a><td>\u3000</td> <td class=x></td></tr><tr b><td>1</td></tr>", L"<tr b><td>1</td></tr>"},
    {"empty_rows_only_empty", EmptyRows, EmptyRowsByPattern, L"<tr a><td> </td></tr><tr\tb><td></td></TR>",
     L"<tr a><td> </td></tr>"},
    {"rows_inside_one_row_tag", EmptyRows, EmptyRowsByPattern, L"<tr <tr <tr a><td></td></tr>", L""},
    // Style sheets.
    {"style_tags_end_on_their_line", RemoveStyleTags, test::RemoveStyleTagsByPattern,
     L"<style id=a>p{}</STYLE><style\r\n>", L"p{}<style\r\n>"},
    {"smart_tag_rules", RemoveSmartTagBehaviourRules, test::RemoveSmartTagBehaviourRulesByPattern,
     L"st1\\:*{behavior:url(#ieooui) }p{}st\\:*{behavior:url(#ieooui)}", L"p{}st\\:*{behavior:url(#ieooui)}"},
    {"vml_rules_of_namespaces_and_classes", RemoveVmlBehaviourRules, test::RemoveVmlBehaviourRulesByPattern,
     L"v\\:* {behavior:url(#default#VML);}\r\n.shape {behavior:url(#default#VML);}p{}", L"\r\np{}"},
    {"at_rules_need_a_prelude", RemoveAtRules, test::RemoveAtRulesByPattern, L"@page x{a}@{b}@f\"{c}@;{d}",
     L"@{b}@f\"{c}@;{d}"},
    {"empty_rules_need_two_characters", RemoveEmptyRules, test::RemoveEmptyRulesByPattern, L"ab {}c{ }d {x}",
     L"c{ }d {x}"},
    {"quoted_runs_go_first_in_each_block", Quoted, QuotedByPattern,
     L".a {mso-x:\"1\";mso-y:\"2\" color:red;mso-z:\"3\"}", L".a { color:red;}"},
    {"quoted_run_joins_a_new_declaration", Quoted, QuotedByPattern, L"{mso-n:mso-a:\"1\";\"v\"}", L"{}"},
    {"unquoted_run_joins_a_new_declaration", Unquoted, UnquotedByPattern, L"{msmso-a:1;o-b:2}", L"{}"},
    {"unquoted_block_never_closed", Unquoted, UnquotedByPattern, L"{mso-a:1;{mso-b:2;", L"{mso-a:1;{mso-b:2;"},
    {"blanks_after_leading_declarations", RemoveBlanksAfterDeclarations, test::RemoveBlanksAfterDeclarationsByPattern,
     L"{a:1; b:2;\r\n c d:3; e}{ f:1; }", L"{a:1;b:2;c d:3; e}{ f:1; }"},
    {"later_block_start_in_the_same_block", RemoveBlanksAfterDeclarations, test::RemoveBlanksAfterDeclarationsByPattern,
     L"{a:1;b {c:2; d:3;}", L"{a:1;b {c:2;d:3;}"},
    {"cell_border_none_once_per_td_block", RemoveCellBorderNone, test::RemoveCellBorderNoneByPattern,
     L" td {border:none;border : none}\ttd{x} p td{Border:None}", L" td {;border : none}\ttd{x} p td{}"},
};

// Holds no state of its own; GetParam() hands the row to both tests below, so a new row is checked
// against both implementations.
class SheetScanStep : public ::testing::TestWithParam<ScanCase> {};

// The step returns a std::wstring, so EXPECT_EQ compares characters. With a wide pointer on both
// sides it would compare addresses.
TEST_P(SheetScanStep, GivesTheExpectedText) { EXPECT_EQ(GetParam().ours(GetParam().text), GetParam().expected); }

TEST_P(SheetScanStep, AgreesWithThePattern) { EXPECT_EQ(GetParam().pattern(GetParam().text), GetParam().expected); }

// Case names become the last part of the test names, so they must be unique and made of letters,
// digits and underscores. Without the lambda the tests would carry index numbers.
INSTANTIATE_TEST_SUITE_P(Cases, SheetScanStep, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

}  // namespace
}  // namespace pelmora
