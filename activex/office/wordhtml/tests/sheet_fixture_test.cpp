// The spreadsheet clean-up on hand-made sheet exports and clipboard texts, one expected result per
// option key, checked by hand against the rules.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/sheet_html.h"
#include "activex/office/wordhtml/tests/word_html_fixtures.h"

namespace pelmora {
namespace {

// Runs OptimizeSheetHtml on whole pages read from fixture folders and compares the style block and
// the body with stored files. One input page serves several cases: the folder names the input, the
// options differ, and the expected stem picks the pair of result files that belongs to those
// options. Cases with optimizemode:1 carry opt1 options, the others opt2 options or none. Each
// read reports through a flag whether its file was there, and the flags are checked so that a
// missing file is reported by name.
struct SheetFixtureCase {
    const char* fixture;
    const char* expected;  // stem of <expected>.style and <expected>.body
    const wchar_t* flag;
    const wchar_t* options;
    const char* styleSheet = nullptr;  // file of the fixture given as the workbook style sheet
};

void PrintTo(const SheetFixtureCase& c, std::ostream* os) { *os << c.fixture << "/" << c.expected; }

class SheetHtmlFixture : public ::testing::TestWithParam<SheetFixtureCase> {};

// An ASSERT ends the test at once, so the clean-up never runs on an input that was not found.
TEST_P(SheetHtmlFixture, GivesTheExpectedStyleBlockAndBody) {
    const SheetFixtureCase& c = GetParam();
    bool found = false;
    SheetHtmlRequest request;
    request.doFlag = c.flag;
    request.options = c.options;
    request.html = test::ReadFixture(std::string(c.fixture) + "/input.html", &found);
    ASSERT_TRUE(found) << "missing input of " << c.fixture;
    // The default null pointer means the request's style sheet stays empty; only the wps_sheet
    // case names a file.
    if (c.styleSheet) {
        request.styleSheet = test::ReadFixture(std::string(c.fixture) + "/" + c.styleSheet, &found);
        ASSERT_TRUE(found) << "missing style sheet of " << c.fixture;
    }

    const WordHtmlResult result = OptimizeSheetHtml(request);

    const std::string stem = std::string(c.fixture) + "/" + c.expected;
    bool styleFound = false, bodyFound = false;
    const std::wstring style = test::ReadFixture(stem + ".style", &styleFound);
    const std::wstring body = test::ReadFixture(stem + ".body", &bodyFound);
    // Both files must exist even when one result is empty, so a plain case needs its .style file
    // as well.
    ASSERT_TRUE(styleFound && bodyFound) << "missing expected files " << stem;
    EXPECT_EQ(result.style, style);
    EXPECT_EQ(result.body, body);
}

// To add a case, add its line here and both result files in the fixture's folder; the input can be
// one already in use.
INSTANTIATE_TEST_SUITE_P(
    Sheets, SheetHtmlFixture,
    ::testing::Values(SheetFixtureCase{"sheet_import", "formatted", L"import", L"optimizemode:1"},
                      SheetFixtureCase{"sheet_import", "formatted_vml", L"import", L"optimizemode:1;opt1vml:1"},
                      SheetFixtureCase{"sheet_import", "formatted_space", L"import", L"optimizemode:1;opt1space:1"},
                      SheetFixtureCase{"sheet_import", "formatted_table", L"import", L"optimizemode:1;opt1table:1"},
                      SheetFixtureCase{"sheet_import", "formatted_overflow", L"import",
                                       L"optimizemode:1;opt1overflow:1"},
                      SheetFixtureCase{"sheet_import", "formatted_css", L"import", L"optimizemode:1;opt1css:1"},
                      SheetFixtureCase{"sheet_import", "plain", L"import", L""},
                      SheetFixtureCase{"sheet_import", "plain_image", L"import", L"opt2image:1"},
                      SheetFixtureCase{"sheet_import", "plain_space", L"import", L"opt2space:1"},
                      SheetFixtureCase{"sheet_import", "plain_table", L"import", L"opt2table:1"},
                      SheetFixtureCase{"sheet_paste", "formatted", L"paste", L"optimizemode:1"},
                      SheetFixtureCase{"sheet_paste", "plain_image", L"paste", L"opt2image:1"},
                      SheetFixtureCase{"wps_sheet", "formatted", L"import", L"optimizemode:1", "stylesheet.css"}),
    [](const ::testing::TestParamInfo<SheetFixtureCase>& info) {
        // The stem "formatted" occurs in three fixtures, so the folder goes into the name to keep
        // it unique, as in sheet_paste_formatted.
        return std::string(info.param.fixture) + "_" + info.param.expected;
    });

}  // namespace
}  // namespace pelmora
