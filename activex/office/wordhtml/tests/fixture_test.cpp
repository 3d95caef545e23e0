// The whole clean-up on hand-made exports and clipboard texts, compared with hand-derived results.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/word_html_fixtures.h"
#include "activex/office/wordhtml/word_html.h"

namespace pelmora {
namespace {

// Runs the full clean-up on an input read from disk and compares the style block and the body with
// two stored files. Each row picks an input folder, the request settings and the stem of the
// expected files, so one input can serve several option sets. Every file must be found before its
// text is compared.
struct FixtureCase {
    const char* fixture;
    const char* expected;  // stem of <expected>.style and <expected>.body
    WordHtmlDialect dialect;
    const wchar_t* flag;
    const wchar_t* options;
};

// Prints folder and stem, which together identify a row; either alone can repeat.
void PrintTo(const FixtureCase& c, std::ostream* os) { *os << c.fixture << "/" << c.expected; }

class WordHtmlFixture : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(WordHtmlFixture, GivesTheExpectedStyleBlockAndBody) {
    const FixtureCase& c = GetParam();
    bool found = false;
    WordHtmlRequest request;
    request.dialect = c.dialect;
    request.doFlag = c.flag;
    request.options = c.options;
    request.html = test::ReadFixture(std::string(c.fixture) + "/input.html", &found);
    // Ends the test here, so that the clean-up never runs on whatever text came back for a missing
    // file.
    ASSERT_TRUE(found) << "missing input of " << c.fixture;

    const WordHtmlResult result = OptimizeWordHtml(request);

    // For the "plain" row of "word_import" this gives "word_import/plain", from which the two file
    // names are made.
    const std::string stem = std::string(c.fixture) + "/" + c.expected;
    bool styleFound = false, bodyFound = false;
    const std::wstring style = test::ReadFixture(stem + ".style", &styleFound);
    const std::wstring body = test::ReadFixture(stem + ".body", &bodyFound);
    // Both files are read before this check, so the message names their common stem and not the
    // one that is missing.
    ASSERT_TRUE(styleFound && bodyFound) << "missing expected files " << stem;
    EXPECT_EQ(result.style, style);
    EXPECT_EQ(result.body, body);
}

constexpr auto kWord = WordHtmlDialect::Word;
constexpr auto kWps = WordHtmlDialect::Wps;

INSTANTIATE_TEST_SUITE_P(
    Exports, WordHtmlFixture,
    ::testing::Values(FixtureCase{"word_import", "formatted", kWord, L"import", L"optimizemode:1"},
                      FixtureCase{"word_import", "formatted_vml_margin_frame", kWord, L"import",
                                  L"optimizemode:1;opt1vml:1;opt1margin:1;pagewidth:1"},
                      FixtureCase{"word_import", "formatted_css", kWord, L"import", L"optimizemode:1;opt1css:1"},
                      FixtureCase{"word_import", "plain", kWord, L"import", L""},
                      FixtureCase{"word_import", "plain_image_table_indent", kWord, L"import",
                                  L"opt2image:1;opt2table:1;opt2indent:1"},
                      FixtureCase{"word_paste", "formatted_eq", kWord, L"paste", L"optimizemode:1;opt1eq:1"},
                      FixtureCase{"word_paste", "plain_eq", kWord, L"paste", L"opt2eq:1"},
                      FixtureCase{"word_paste_vml", "formatted", kWord, L"paste", L"optimizemode:1"},
                      FixtureCase{"word_paste_vml", "plain_image", kWord, L"paste", L"opt2image:1"},
                      FixtureCase{"wps_import", "formatted_frame", kWps, L"import", L"optimizemode:1;pagewidth:1"}),
    [](const ::testing::TestParamInfo<FixtureCase>& info) {
        // "word_import" and "formatted" each occur in several rows; joined, as in
        // "word_import_formatted", they give the unique name gtest asks for.
        return std::string(info.param.fixture) + "_" + info.param.expected;
    });

}  // namespace
}  // namespace pelmora
