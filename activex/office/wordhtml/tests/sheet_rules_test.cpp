// The spreadsheet clean-up rule by rule on small pages: paste and import forms, the blank-row
// rules, the workbook style sheet, pages of unusual shape, and the pipeline's outputs on failure.
#include <gtest/gtest.h>

#include <stdexcept>

#include "activex/office/wordhtml/sheet_html.h"

namespace pelmora {
namespace {

// A published sheet as Excel writes it: the rules in a comment that opens on the table rule.
std::wstring SheetPage(const std::wstring& rules, const std::wstring& bodyContent) {
    // The table rule holds nothing but an Office declaration, so the clean-up empties it and then
    // drops it. That is why the expected styles below show only the rules passed in, without the
    // table rule or the comment signs. The line end before the rules also matters: it is the white
    // space that the td border rule of opt1table needs before a leading "td".
    return L"<html><head><style id=\"Book1_Styles\">\r\n<!--table\r\n\t{mso-displayed-decimal-separator:\"\\.\";}\r\n" +
           rules + L"\r\n-->\r\n</style></head><body>" + bodyContent + L"</body></html>";
}

// Without a styleSheet argument the request carries an empty one, which is the case of a page that
// comes alone.
WordHtmlResult Clean(const std::wstring& flag, const std::wstring& options, const std::wstring& html,
                     const std::wstring& styleSheet = L"") {
    SheetHtmlRequest request;
    request.doFlag = flag;
    request.options = options;
    request.html = html;
    request.styleSheet = styleSheet;
    return OptimizeSheetHtml(request);
}

const wchar_t kRowOf[] = L"<table border=0><tr height=19>";

struct BodyCase {
    const char* name;
    const wchar_t* flag;
    const wchar_t* options;
    const wchar_t* body;  // content of the page's body element
    const wchar_t* expected;
};

void PrintTo(const BodyCase& c, std::ostream* os) { *os << c.name; }

class SheetBodyRule : public ::testing::TestWithParam<BodyCase> {};

// The page has the same single td rule in each case and the style result is not looked at, so a
// case differs from the others only by flag, options and body content.
TEST_P(SheetBodyRule, ChangesTheBodyAsDocumented) {
    const BodyCase& c = GetParam();
    EXPECT_EQ(Clean(c.flag, c.options, SheetPage(L"td {color:red;}", c.body)).body, c.expected);
}

// A VML picture as Excel copies it, with and without an image tag of its own.
const wchar_t kShape[] =
    LR"(<v:shapetype id="t75"><v:path/></v:shapetype><v:shape id="P1" type="#t75" style='width:30pt;height:15pt'>)"
    LR"(<v:imagedata src="file:///C:/T/clip_image001.png" o:title=""/></v:shape>)";

// A picture of a copied selection as Excel writes it: the VML shape in its block (the first
// block opens with the shape type), then the fallback with an image tag of the same picture.
std::wstring PastedPicture(const std::wstring& n, const std::wstring& shapeType) {
    // The number n goes into both picture names, but with different stems: the shape points to
    // clip_image00n and the fallback to clip_image10n. An expected result with clip_image101
    // therefore proves that the picture came from the fallback and not from the shape.
    return L"<!--[if gte vml 1]>" + shapeType + L"<v:shape id=\"P" + n +
           L"\" type=\"#t75\" style='position:absolute;width:30pt;height:15pt'><v:imagedata "
           L"src=\"file:///C:/T/clip_image00" +
           n +
           L".png\" o:title=\"\"/></v:shape><![endif]--><![if !vml]><span style='mso-ignore:vglayout;"
           L"position:absolute'><img width=40 height=20 src=\"file:///C:/T/clip_image10" +
           n + L".png\" v:shapes=\"P" + n + L"\"></span><![endif]>";
}
// The cases keep bare pointers, so this text has to live at namespace scope: c_str() must stay
// valid until the last test has run. Only the first picture carries the shape type, and the "1"
// after it shows that text between two pictures survives.
const std::wstring kPastedPictures = L"<td>" + PastedPicture(L"1", L"<v:shapetype id=\"t75\"><v:path/></v:shapetype>") +
                                     L"1</td><td>" + PastedPicture(L"2", L"") + L"</td>";

// Some cases come in pairs that differ in one thing. A row holding an ideographic space goes with
// opt1space but stays with opt2space, which takes only cells with nothing in them. "Paste" with a
// capital is treated as an import, so the shape type stays. Where an attribute is removed in plain
// mode its blanks are tightened afterwards: the td with three blanks before width and before class
// ends as "td width=3". A value such as "true" leaves optimizemode off, so that table loses its
// class as in plain mode.
INSTANTIATE_TEST_SUITE_P(
    Rules, SheetBodyRule,
    ::testing::Values(
        BodyCase{"cell_number_attributes_go", L"import", L"optimizemode:1",
                 LR"(<td class=xl65 x:num="12.5">12.50</td><td class=xl65 x:num>3</td>)",
                 LR"(<td class=xl65>12.50</td><td class=xl65>3</td>)"},
        BodyCase{"table_text_mark_and_publish_source_go", L"import", L"optimizemode:1",
                 LR"(<div id=D1 x:publishsource="Excel"><table border=0 x:str><tr><td>a</td></tr></table></div>)",
                 LR"(<div id=D1><table border=0><tr><td>a</td></tr></table></div>)"},
        BodyCase{"conditional_office_comments_go", L"import", L"optimizemode:1",
                 L"<!--[if mso]><p>x</p><![endif]--><!-- note --><table></table>", L"<table></table>"},
        BodyCase{"paste_makes_an_image_of_a_lone_shape", L"paste", L"optimizemode:1", kShape,
                 LR"(<img border=0 src="file:///C:/T/clip_image001.png" style="width:30pt;height:15pt">)"},
        BodyCase{
            "paste_drops_shapes_beside_an_image_tag", L"paste", L"optimizemode:1",
            LR"(<v:shapetype id="t75"></v:shapetype><v:shape id="P1" style='width:1pt;height:1pt'><v:imagedata src="a.png"/></v:shape><img src="b.png">)",
            LR"(<img src="b.png">)"},
        // The shapes go because the selection carries the fallbacks' image tags: the pictures
        // come from those, whatever the options say about VML.
        BodyCase{"paste_keeps_the_fallbacks_of_the_shapes_it_drops", L"paste", L"optimizemode:1",
                 kPastedPictures.c_str(),
                 L"<td><span style='position:absolute'><img width=40 height=20 "
                 L"src=\"file:///C:/T/clip_image101.png\"></span>1</td><td><span style='position:absolute'><img "
                 L"width=40 height=20 src=\"file:///C:/T/clip_image102.png\"></span></td>"},
        BodyCase{"paste_keeps_the_fallbacks_with_opt1vml", L"paste", L"optimizemode:1;opt1vml:1",
                 kPastedPictures.c_str(),
                 L"<td><span style='position:absolute'><img width=40 height=20 "
                 L"src=\"file:///C:/T/clip_image101.png\"></span>1</td><td><span style='position:absolute'><img "
                 L"width=40 height=20 src=\"file:///C:/T/clip_image102.png\"></span></td>"},
        BodyCase{"paste_keeps_the_fallbacks_in_plain_mode", L"paste", L"opt2image:1", kPastedPictures.c_str(),
                 L"<td><img width=40 height=20 src=\"file:///C:/T/clip_image101.png\">1</td><td><img width=40 "
                 L"height=20 src=\"file:///C:/T/clip_image102.png\"></td>"},
        BodyCase{"import_keeps_shapes", L"import", L"optimizemode:1", LR"(<v:shapetype id="t75"></v:shapetype>)",
                 LR"(<v:shapetype id="t75"></v:shapetype>)"},
        BodyCase{"flag_differing_in_case_is_no_paste", L"Paste", L"optimizemode:1",
                 LR"(<v:shapetype id="t75"></v:shapetype>)", LR"(<v:shapetype id="t75"></v:shapetype>)"},
        BodyCase{"opt1vml_on_drops_office_tags", L"import", L"optimizemode:1;opt1vml:1",
                 LR"(<td><o:p></o:p><x:ClientData ObjectType="Note"></x:ClientData>a</td>)", L"<td>a</td>"},
        BodyCase{"opt1space_drops_rows_of_blank_and_ideographic_space", L"import", L"optimizemode:1;opt1space:1",
                 L"<table><tr height=19><td> \u3000\u3000 </td><td></td></tr><tr height=19><td>a</td></tr></table>",
                 L"<table><tr height=19><td>a</td></tr></table>"},
        BodyCase{"opt1space_keeps_rows_with_a_non_breaking_space", L"import", L"optimizemode:1;opt1space:1",
                 L"<table><tr height=19><td>&nbsp;</td></tr></table>",
                 L"<table><tr height=19><td>&nbsp;</td></tr></table>"},
        BodyCase{"opt1space_off_keeps_blank_rows", L"import", L"optimizemode:1",
                 L"<table><tr height=19><td>\u3000</td></tr></table>",
                 L"<table><tr height=19><td>\u3000</td></tr></table>"},
        BodyCase{"opt2space_drops_only_rows_of_empty_cells", L"import", L"opt2space:1",
                 L"<table><tr height=19><td></td><td></td></tr><tr height=19><td>\u3000</td></tr></table>",
                 L"<table><tr height=19><td>\u3000</td></tr></table>"},
        BodyCase{
            "plain_keeps_table_tags_without_their_attributes", L"import", L"",
            LR"(<div><table border=0 class=t style='width:1pt'><tbody><col width=3><tr><td lang=EN-US>a<span>b</span></td></tr></tbody></table></div>)",
            L"<table border=0><tr><td>ab</td></tr></table>"},
        BodyCase{"plain_drops_images_without_opt2image", L"import", L"", LR"(<td><img src="a.png" style='x'></td>)",
                 L"<td></td>"},
        BodyCase{"plain_keeps_images_without_style_with_opt2image", L"import", L"opt2image:1",
                 LR"(<td><img src="a.png" style='width:3pt' v:shapes="P1"></td>)", LR"(<td><img src="a.png"></td>)"},
        BodyCase{"opt2table_gives_borderless_tables_a_collapsed_border", L"import", L"opt2table:1",
                 L"<table border=0 width=3><tr><td>a</td></tr></table>",
                 LR"(<table border=1 style="border-collapse:collapse;" width=3><tr><td>a</td></tr></table>)"},
        BodyCase{"plain_tightens_blanks_in_tags", L"import", L"", L"<td   width=3   class=x >a</td>",
                 L"<td width=3>a</td>"},
        // Excel's filler for other browsers means nothing in the editor; a line break in a cell
        // is the cell's content.
        BodyCase{"plain_drops_the_filler_for_other_browsers_and_keeps_line_breaks_in_cells", L"import", L"",
                 L"<!--[if !excel]>\u3000\u3000<![endif]--><table border=0><tr><td>a<br "
                 L"style='mso-data-placement:same-cell'>b</td><td>c<BR>d</td></tr></table>",
                 L"<table border=0><tr><td>a<br>b</td><td>c<BR>d</td></tr></table>"},
        BodyCase{"only_1_switches_an_option_on", L"import", L"optimizemode:true;opt2table:yes",
                 L"<table border=0 class=t><tr><td>a</td></tr></table>",
                 L"<table border=0><tr><td>a</td></tr></table>"}),
    [](const ::testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

// The order matters because an unquoted value ends at the first semicolon. Read that way, the
// number format would be cut after "0\.00_\;" and the rest, beginning with "\[Red\]", would stay
// behind in the rule. With the quoted form taken first, only mso-ignore is left for the unquoted
// step.
TEST(SheetStyle, QuotedOfficeDeclarationsGoBeforeTheUnquotedOnes) {
    const std::wstring html = SheetPage(
        L".xl65\r\n\t{color:red;\r\n\tmso-number-format:\"0\\.00_\\;\\[Red\\]0\";\r\n\t"
        L"mso-ignore:padding;\r\n\tborder:none;}",
        L"x");
    // The line breaks go as well: the one after the selector becomes a single blank, and those
    // between the declarations disappear.
    EXPECT_EQ(Clean(L"import", L"optimizemode:1", html).style,
              L"<style>\r\n.xl65 {color:red;border:none;}\r\n</style>");
}

TEST(SheetStyle, StyleElementsWithAttributesAreGatheredAndTheirTagsDropped) {
    // The elements differ in case and in attributes, and only the first has line ends around its
    // rule; the block still gets exactly one line end between the two rules.
    const std::wstring html =
        L"<head><STYLE id=\"a\">\r\np {color:red;}\r\n</STYLE><style type=\"text/css\">td {top:0;}</style></head>x";
    EXPECT_EQ(Clean(L"import", L"optimizemode:1", html).style, L"<style>\r\np {color:red;}\r\ntd {top:0;}\r\n</style>");
}

TEST(SheetStyle, APageWithoutStyleElementsGivesAnEmptyBlock) {
    // With optimizemode on, the style tags and their two line ends are written even when there is
    // nothing between them.
    EXPECT_EQ(Clean(L"import", L"optimizemode:1", L"<html><head></head><body>x</body></html>").style,
              L"<style>\r\n\r\n</style>");
}

TEST(SheetStyle, APageWithoutHeadEndIsBothHeadAndBody) {
    // With no end of the head to split at, the same text is read twice: once for its style
    // elements and once for the body. The style element must therefore not turn up in the body
    // result.
    const WordHtmlResult result =
        Clean(L"import", L"optimizemode:1", L"<style>\r\np {color:red;}\r\n</style><body><table></table></body>");
    EXPECT_EQ(result.style, L"<style>\r\np {color:red;}\r\n</style>");
    EXPECT_EQ(result.body, L"<table></table>");
}

TEST(SheetStyle, Opt1tableShowsCellBordersInTheStyleAndTheTables) {
    // Only the td rule loses its border declaration: in ".xtd" the letters td follow an x and not
    // white space, so that rule stays whole. The table gets border=1 and nothing more, while
    // opt2table in plain mode also writes a collapsed border style.
    const WordHtmlResult result = Clean(L"import", L"optimizemode:1;opt1table:1",
                                        SheetPage(L"td\r\n\t{padding:0px;\r\n\tborder:none;}\r\n.xtd {border:none;}",
                                                  L"<table border=0 width=3><tr><td>a</td></tr></table>"));
    // The declaration goes and its ";" stays: an empty declaration, which style sheets allow.
    EXPECT_EQ(result.style, L"<style>\r\ntd {padding:0px;;}\r\n.xtd {border:none;}\r\n</style>");
    EXPECT_EQ(result.body, L"<table border=1 width=3><tr><td>a</td></tr></table>");
}

TEST(SheetStyle, PlainModeHandsOutNoStyleEvenWithOpt1css) {
    // Without optimizemode the opt1 options have no say here, and the result is an empty string,
    // not the empty block that the formatted mode gives.
    EXPECT_EQ(Clean(L"import", L"opt1css:1", SheetPage(L"td {color:red;}", L"<td>a</td>")).style, L"");
}

TEST(SheetStyle, Opt1cssWritesTheRulesIntoTheCells) {
    const WordHtmlResult result = Clean(L"import", L"optimizemode:1;opt1css:1",
                                        SheetPage(L"td {color:red;}", L"<table><tr><td>a</td></tr></table>"));
    // Once the rules are written into the cells the block would only repeat them, so not even its
    // tags remain.
    EXPECT_EQ(result.style, L"");
    // The declaration arrives in the attribute without its closing semicolon, and only the td is
    // touched: no rule applies to the table or the row.
    EXPECT_EQ(result.body, LR"(<table><tr><td style="color:red">a</td></tr></table>)");
}

TEST(SheetStyle, Opt1overflowWrapsTheBodyBeforeTheAttributeCleanUp) {
    // The cell loses its lang attribute while the wrapper keeps its style, so the attribute steps
    // must leave the wrapper alone. The body stands between line ends of its own.
    const WordHtmlResult result =
        Clean(L"import", L"optimizemode:1;opt1overflow:1", SheetPage(L"td {color:red;}", L"<td lang=EN-US>a</td>"));
    EXPECT_EQ(result.body, L"<div style=\"width:100%;overflow:auto;\">\r\n<td>a</td>\r\n</div>");
}

TEST(WorkbookStyleSheet, ComesBeforeThePageRulesAndIsCleanedWithThem) {
    // The tr rule has a single Office declaration; once that is gone the rule is empty and is
    // dropped whole. The .et1 rule loses its charset the same way but keeps its colour.
    const std::wstring sheet =
        L".et1\r\n\t{color:blue;\r\n\tmso-font-charset:134;}\r\ntr\r\n\t{mso-height-source:auto;}";
    const WordHtmlResult result = Clean(L"import", L"optimizemode:1", SheetPage(L".et2 {top:0;}", L"x"), sheet);
    // The sheet's rule stands first, so where both set the same property with equal weight the
    // page's own rule wins, as style sheets give the later rule precedence.
    EXPECT_EQ(result.style, L"<style>\r\n.et1 {color:blue;}\r\n.et2 {top:0;}\r\n</style>");
}

TEST(WorkbookStyleSheet, AnEmptyPageGivesTheStyleSheetAloneAndNoBody) {
    const WordHtmlResult result = Clean(L"import", L"optimizemode:1", L"", L"td {color:red;}");
    EXPECT_EQ(result.style, L"<style>\r\ntd {color:red;}\r\n</style>");
    EXPECT_EQ(result.body, L"");
    // The overflow wrapper does not depend on there being a body: around nothing it still writes
    // both of its line ends, which gives the empty line in the middle.
    EXPECT_EQ(Clean(L"import", L"optimizemode:1;opt1overflow:1", L"", L"td {color:red;}").body,
              L"<div style=\"width:100%;overflow:auto;\">\r\n\r\n</div>");
}

TEST(WorkbookStyleSheet, AnEmptyStyleSheetAddsNothing) {
    const std::wstring page = SheetPage(L"td {color:red;}", L"x");
    EXPECT_EQ(Clean(L"import", L"optimizemode:1", page, L"").style, Clean(L"import", L"optimizemode:1", page).style);
}

// The request sets no options, so this covers the plain mode: it pumps twice although it hands out
// no style block.
TEST(SheetPipeline, PumpsMessagesAtTheStartAndBeforeTheBody) {
    int pumped = 0;
    SheetHtmlRequest request;
    request.doFlag = L"import";
    request.html = SheetPage(L"td {color:red;}", L"x");
    request.pumpMessages = [&] { ++pumped; };
    OptimizeSheetHtml(request);
    EXPECT_EQ(pumped, 2);
}

TEST(SheetPipeline, AFailureDuringTheBodyLeavesTheStyleBlockAndNoBody) {
    int pumped = 0;
    SheetHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1";
    request.html = SheetPage(L"td {color:red;}", L"x");
    request.pumpMessages = [&] {
        // The throw on the second call falls between the two outputs: the style is already
        // assigned and work on the body has not begun.
        if (++pumped == 2) throw std::runtime_error("page closed");
    };
    // Old text in both strings tells a result that was written from one that was merely left
    // alone.
    std::wstring style = L"old style", body = L"old body";
    EXPECT_THROW(OptimizeSheetHtml(request, style, body), std::runtime_error);
    EXPECT_EQ(style, L"<style>\r\ntd {color:red;}\r\n</style>");
    EXPECT_EQ(body, L"");
}

// Clipboard text of pathological shape: one style rule of 20,000 "mso-" declarations that never
// closes, and 3,000 shapes that never end. Each step reads it once; none gives up.
TEST(SheetPipeline, PathologicalClipboardTextIsCleanedWithoutGivingUp) {
    // The brace opened here is not closed anywhere in the style element, so a step that looks for
    // the end of the rule finds none. The loop adds 20,000 times 19 characters, 380,000 in all.
    std::wstring rule = L".x {";
    for (int i = 0; i < 20000; ++i) rule += L"mso-font-charset:0;";
    // The table and the image tag come before the shapes and must survive them. The image tag also
    // sends the shapes down the way where they are dropped beside a picture and not made into one,
    // yet none of them has the end tag that this looks for.
    std::wstring shapes = L"<table><tr><td>1</td></tr></table><img src=\"file:///C:/T/a.png\">";
    for (int i = 0; i < 3000; ++i) shapes += L"<v:shape style='width:1pt;height:1pt'>";
    const std::wstring page = L"<html><head><style>" + rule + L"</style></head><body>" + shapes + L"</body></html>";
    // The four option sets cover the formatted mode alone, with its VML, space and table options,
    // with the rules written into cells, and the plain mode with its own three. The last needs
    // opt2image, since plain mode would otherwise drop the picture checked below.
    for (const wchar_t* options : {L"optimizemode:1", L"optimizemode:1;opt1vml:1;opt1space:1;opt1table:1",
                                   L"optimizemode:1;opt1css:1", L"opt2image:1;opt2space:1;opt2table:1"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(options)));
        WordHtmlResult result;
        // Giving up would show as an exception, so that is checked first, and a throw ends the
        // test before an empty result is examined.
        ASSERT_NO_THROW(result = Clean(L"paste", options, page));
        // The rule never closes: it is no rule, and stays as it came.
        if (result.style.size() > 0) {
            // Plain mode and opt1css hand out no style, hence the size check around this.
            // Searching backwards from position 0 can match only at the very start, so this asks
            // whether the style begins with the given text.
            EXPECT_EQ(result.style.rfind(L"<style>\r\n.x {mso-font-charset:0;", 0), 0u);
        }
        // The cell is found without attributes even with opt1css, because the unclosed rule gives
        // nothing to write into it.
        EXPECT_NE(result.body.find(L"<td>1</td>"), std::wstring::npos);
        EXPECT_NE(result.body.find(L"file:///C:/T/a.png"), std::wstring::npos);
    }
}

TEST(SheetPipeline, TheBodyMayBeWrittenOverTheInputText) {
    SheetHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1";
    request.html = SheetPage(L"td {color:red;}", L"<td>a</td>");
    std::wstring style;
    // The input string is also the body output, so the page must have been read in full before the
    // result is assigned to it.
    OptimizeSheetHtml(request, style, request.html);
    EXPECT_EQ(request.html, L"<td>a</td>");
}

}  // namespace
}  // namespace pelmora
