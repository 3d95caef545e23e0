// Reading the head: which style elements are gathered, what the page rule yields, the style clean-up.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/word_html_fixtures.h"
#include "activex/office/wordhtml/word_html.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {
namespace {

// Runs a complete import and keeps the style part of the result, so the StyleBlock tests see
// gathering, clean-up and the final wrapping together, not one step alone.
std::wstring StyleOf(const std::wstring& html, const std::wstring& options = L"optimizemode:1") {
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = options;
    request.html = html;
    return OptimizeWordHtml(request).style;
}

// With neither marker to split at, both parts fall back to the whole page. The import still
// separates them: the style comes from the style element and the body from inside the body
// element.
TEST(PageSplit, PageWithoutTitleAndHeadEndIsBothHeadAndBody) {
    const std::wstring html = L"<style>\r\np {color:red;}\r\n</style><body lang=EN-US><p>x</p></body>";
    const PageParts parts = SplitPage(html);
    EXPECT_EQ(parts.head, html);
    EXPECT_EQ(parts.body, html);
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1";
    request.html = html;
    const WordHtmlResult result = OptimizeWordHtml(request);
    EXPECT_EQ(result.style, L"<style>\r\np {color:red;}\r\n</style>");
    EXPECT_EQ(result.body, L"<p>x</p>");
}

// The head starts after the closing title tag, so the title text is not part of it. The body
// element ends at the last closing tag, which is why the earlier </body> stays in "in</body>mid";
// text without a body element comes back whole.
TEST(PageSplit, MarkersAreFoundWithoutRegardToCase) {
    const PageParts parts = SplitPage(L"<HEAD><TITLE>a</TITLE>h</HEAD>b");
    EXPECT_EQ(parts.head, L"h");
    EXPECT_EQ(parts.body, L"b");
    EXPECT_EQ(CutBodyElement(L"x<BODY class=a>in</body>mid</BODY>y"), L"in</body>mid");
    EXPECT_EQ(CutBodyElement(L"no body element"), L"no body element");
}

// The wrapper is written even around nothing, so its two line breaks meet and the result is not an
// empty string.
TEST(StyleBlock, NoStyleElementGivesAnEmptyBlock) {
    EXPECT_EQ(StyleOf(L"<html><head><title>t</title></head><body>x</body></html>"), L"<style>\r\n\r\n</style>");
}

// A bare tag is required, in either case: the p rule is lost with its type attribute, and the b
// rule is kept under a lower-case tag.
TEST(StyleBlock, StyleElementsWithAttributesAreNotGathered) {
    EXPECT_EQ(StyleOf(L"<head><title>t</title><style type=\"text/css\">p {color:red;}</style>"
                      L"<STYLE>b {color:blue;}</STYLE></head><body>x</body>"),
              L"<style>\r\nb {color:blue;}\r\n</style>");
}

// The style element inside the block is a bare one and would qualify by itself, so the red rule
// stays out just because the block around it is left out.
TEST(StyleBlock, OfficeDocumentBlocksOfTheHeadAreNotGathered) {
    EXPECT_EQ(StyleOf(L"<head><title>t</title><!--[if gte mso 10]><style>table.MsoNormalTable {color:red;}</style>"
                      L"<![endif]--><style>p {color:blue;}</style></head><body>x</body>"),
              L"<style>\r\np {color:blue;}\r\n</style>");
}

// Four rules go in and one comes out. MsoNormal loses its two mso- declarations and keeps margin
// and font-size. SpellE holds nothing but mso- declarations and goes once emptied. The link rule
// and the Section1 rule go although their declarations are ordinary ones.
TEST(StyleBlock, LinkRulesAndEmptiedRulesGoAndEachRuleIsOneLine) {
    EXPECT_EQ(
        StyleOf(test::WordPage(L"<!--\r\n /* Style Definitions */\r\n p.MsoNormal\r\n\t{mso-style-parent:\"\";\r\n"
                               L"\tmargin:0cm;\r\n\tmso-pagination:none;\r\n\tfont-size:12.0pt;}\r\n"
                               L"a:link, span.MsoHyperlink\r\n\t{color:blue;}\r\n"
                               L"span.SpellE\r\n\t{mso-style-name:\"\";\r\n\tmso-spl-e:yes;}\r\n"
                               L"div.Section1\r\n\t{page:Section1;}\r\n-->",
                               L"x")),
        L"<style>\r\np.MsoNormal {margin:0cm;font-size:12.0pt;}\r\n</style>");
}

TEST(PageRule, SizeAndMarginComeFromTheFirstNamedPageRule) {
    const WordHtmlOptions options;
    const auto& word = RulesOf(WordHtmlDialect::Word);
    // The rule is taken out of the text as its values are read, so t.text ends up empty.
    StyleText t =
        ReadStyleText(L"<style>@page WordSection1 {size:595.3pt 841.9pt; margin:72.0pt 90.0pt 72.0pt 90.0pt;}</style>",
                      options, word);
    EXPECT_EQ(t.pageSize, L"595.3pt 841.9pt");
    EXPECT_EQ(t.pageMargin, L"72.0pt 90.0pt 72.0pt 90.0pt");
    EXPECT_EQ(t.text, L"");

    // A page rule without a name yields nothing, even with both declarations present.
    t = ReadStyleText(L"<style>@page {size:595.3pt 841.9pt; margin:72pt 90pt 72pt 90pt;}</style>", options, word);
    EXPECT_EQ(t.pageSize, L"");
    EXPECT_EQ(t.pageMargin, L"");

    // Without the shorthand the first declaration whose name ends in margin is taken.
    t = ReadStyleText(L"<style>@page Section1 {size:612pt 792pt; mso-header-margin:36pt; margin-top:72pt;}</style>",
                      options, word);
    // The name margin-top does not end in margin, so its 72pt is passed over.
    EXPECT_EQ(t.pageMargin, L"36pt");

    // The Wps rules build the margin from the four single sides, in the shorthand order top,
    // right, bottom, left and not in the order written: 1, 3, 4, 2 in the text becomes 1, 2, 3, 4.
    t = ReadStyleText(
        L"<style>@page Section0 {margin-top:1pt;margin-bottom:3pt;margin-left:4pt;margin-right:2pt;}</style>", options,
        RulesOf(WordHtmlDialect::Wps));
    EXPECT_EQ(t.pageMargin, L"1pt 2pt 3pt 4pt");
    t = ReadStyleText(L"<style>@page Section0 {size:612pt 792pt;}</style>", options, RulesOf(WordHtmlDialect::Wps));
    // Four missing sides are still joined by three blanks, so a check for an empty margin would
    // not recognise this case.
    EXPECT_EQ(t.pageMargin, L"   ");
}

}  // namespace
}  // namespace pelmora
