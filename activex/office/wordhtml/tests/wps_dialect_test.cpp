// Where the WPS writer's export is read differently from Word's: the same input through both dialects.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/word_html_fixtures.h"
#include "activex/office/wordhtml/word_html.h"

namespace pelmora {
namespace {

// Runs one clean-up and returns both outputs, so a test can change only the dialect and hold the
// flag, options and page fixed. No message pump is set; the pipeline skips an empty one.
WordHtmlResult Clean(WordHtmlDialect dialect, const std::wstring& flag, const std::wstring& options,
                     const std::wstring& html) {
    WordHtmlRequest request;
    request.dialect = dialect;
    request.doFlag = flag;
    request.options = options;
    request.html = html;
    return OptimizeWordHtml(request);
}

// The opening of the frame without "pagemargin". Its 415.3pt is a 595.3pt page less two side
// margins of 90pt: 595.3 - 180 = 415.3.
const wchar_t kFrameStart[] =
    LR"(<table border=0 cellpadding=0 cellspacing=0 align=center style="overflow-x:hidden;word-break:break-all;width:415.3pt;"><tr><td>)";

// The dialect must not affect the style block, only the body. Word's cell gap pattern accepts
// nothing but span tags and white space, so the text "stray" stops the match and stays between the
// cells, while the WPS pattern takes it out.
TEST(WpsDialect, WpsExportThroughTheWordRulesKeepsStrayCellTextAndGetsNoFrame) {
    const std::wstring html = test::ReadFixture("wps_import/input.html");
    const WordHtmlResult wps = Clean(WordHtmlDialect::Wps, L"import", L"optimizemode:1;pagewidth:1", html);
    const WordHtmlResult word = Clean(WordHtmlDialect::Word, L"import", L"optimizemode:1;pagewidth:1", html);

    EXPECT_EQ(wps.style, word.style);
    // Searching backwards from position 0 can match only at the start, so the frame has to open
    // the body.
    EXPECT_EQ(wps.body.rfind(kFrameStart, 0), 0u);
    EXPECT_EQ(wps.body.find(L"stray"), std::wstring::npos);
    EXPECT_EQ(word.body.find(L"<table border=0"), std::wstring::npos) << "no margin shorthand: no frame";
    EXPECT_NE(word.body.find(L"</td>stray<td width=284"), std::wstring::npos);
}

// The WPS rules accept both ways of writing margins and the Word rules only the shorthand, so Word
// leaves the page with single values unframed.
TEST(WpsDialect, SingleMarginValuesGiveTheSameFrameAsTheShorthand) {
    const std::wstring body = L"<p>x</p>";
    const std::wstring singles = test::WordPage(
        L"@page Section0 {margin-top:72pt;margin-right:90pt;margin-bottom:72pt;margin-left:90pt;size:595.3pt 841.9pt;}",
        body);
    const std::wstring shorthand =
        test::WordPage(L"@page Section0 {size:595.3pt 841.9pt;margin:72pt 90pt 72pt 90pt;}", body);
    for (const wchar_t* options : {L"optimizemode:1;pagewidth:1", L"optimizemode:1;pagewidth:1;pagemargin:1"}) {
        // The option strings are plain ASCII, so narrowing them character by character loses
        // nothing, and a failure names the options in use.
        SCOPED_TRACE(testing::Message() << std::string(options, options + wcslen(options)));
        const std::wstring fromSingles = Clean(WordHtmlDialect::Wps, L"import", options, singles).body;
        EXPECT_EQ(fromSingles, Clean(WordHtmlDialect::Wps, L"import", options, shorthand).body);
        EXPECT_EQ(fromSingles, Clean(WordHtmlDialect::Word, L"import", options, shorthand).body);
        // Without this check the comparisons above would also pass if no dialect built a frame.
        EXPECT_NE(fromSingles, body);
        EXPECT_EQ(Clean(WordHtmlDialect::Word, L"import", options, singles).body, body);
    }
    // With "pagemargin" the width is the whole page, 595.3pt, and the margins become padding in
    // the order top, right, bottom, left.
    EXPECT_EQ(
        Clean(WordHtmlDialect::Wps, L"import", L"optimizemode:1;pagewidth:1;pagemargin:1", singles).body,
        LR"(<table border=0 cellpadding=0 cellspacing=0 align=center style="overflow-x:hidden;word-break:break-all;)"
        LR"(width:595.3pt;padding:72pt 90pt 72pt 90pt;"><tr><td><p>x</p></td></tr></table>)");
}

// Both rules must leave the body untouched. The second one has all four single margins, yet an
// "mso-header-margin" ahead of them is enough to withhold the frame.
TEST(WpsDialect, PageRuleWithoutMarginsOrWithAHeaderMarginGivesNoFrame) {
    const std::wstring body = L"<p>x</p>";
    for (const wchar_t* rule : {L"@page Section0 {size:595.3pt 841.9pt;}",
                                L"@page Section0 {size:595.3pt 841.9pt;mso-header-margin:42.55pt;margin-left:90pt;"
                                L"margin-right:90pt;margin-top:72pt;margin-bottom:72pt;}"}) {
        EXPECT_EQ(
            Clean(WordHtmlDialect::Wps, L"import", L"optimizemode:1;pagewidth:1", test::WordPage(rule, body)).body,
            body);
    }
}

// "lead" goes in both dialects, because both row start patterns skip anything before the first
// cell. After the first cell, Word's gap pattern gets past the space and the span tag but fails at
// "s", so that gap and "tail" stay.
TEST(WpsDialect, CellGapLosesEverythingBetweenCells) {
    const std::wstring html =
        test::WordPage(L"p {color:red;}", L"<table><tr>lead<td>a</td> <span>s</span>text<td>b</td>tail</tr></table>");
    EXPECT_EQ(Clean(WordHtmlDialect::Wps, L"import", L"optimizemode:1", html).body,
              L"<table><tr><td>a</td><td>b</td></tr></table>");
    EXPECT_EQ(Clean(WordHtmlDialect::Word, L"import", L"optimizemode:1", html).body,
              L"<table><tr><td>a</td> <span>s</span>text<td>b</td>tail</tr></table>");
}

// A vertically centred paragraph marks a formula picture for Word only. Plain mode drops the
// paragraph's own style in both dialects, but just the Word result moves the centring onto the
// image.
TEST(WpsDialect, NoPictureCentringForVerticallyCentredParagraphs) {
    const std::wstring html =
        test::WordPage(L"p {color:red;}", LR"(<p style='vertical-align:middle'>a<img src="f.gif"></p>)");
    EXPECT_EQ(Clean(WordHtmlDialect::Wps, L"import", L"optimizemode:1;opt1eq:1", html).body,
              LR"(<p style='vertical-align:middle'>a<img src="f.gif"></p>)");
    EXPECT_EQ(Clean(WordHtmlDialect::Wps, L"import", L"opt2eq:1", html).body, LR"(<p>a<img src="f.gif"></p>)");
    EXPECT_EQ(Clean(WordHtmlDialect::Word, L"import", L"opt2eq:1", html).body,
              LR"(<p>a<img style="vertical-align:middle;" src="f.gif"></p>)");
}

// Here the mark is the raised span around the picture, not the paragraph, so WPS centres it in
// both modes. The comparison is exact: the formatted result has two spaces before "src", the plain
// one a single space.
TEST(WpsDialect, RaisedPicturesStillCentredWhenPasting) {
    const std::wstring html = test::WordPage(
        L"p {color:red;}", LR"(<p><span style='mso-text-raise:-3pt'><img style='width:20pt' src="f.gif"></span></p>)");
    EXPECT_EQ(Clean(WordHtmlDialect::Wps, L"paste", L"optimizemode:1;opt1eq:1", html).body,
              LR"(<p><img style="vertical-align:middle;"  src="f.gif"></p>)");
    EXPECT_EQ(Clean(WordHtmlDialect::Wps, L"paste", L"opt2eq:1", html).body,
              LR"(<p><img style="vertical-align:middle;" src="f.gif"></p>)");
    // Without "opt2eq" the subscript WPS makes is filtered out again: only the picture stays.
    EXPECT_EQ(Clean(WordHtmlDialect::Wps, L"paste", L"opt2image:1", html).body, LR"(<p><img src="f.gif"></p>)");
}

}  // namespace
}  // namespace pelmora
