// Each option key on a small page that shows what it changes, on and off, in import and paste form.
#include <gtest/gtest.h>

#include "activex/office/wordhtml/tests/word_html_fixtures.h"
#include "activex/office/wordhtml/word_html.h"

namespace pelmora {
namespace {

// Puts small body fragments into a page with known style rules, runs the whole clean-up and
// compares the outcome for chosen option strings. The table-driven suite looks at the body only;
// the separate tests below cover the style block and the exact spelling of the paste flag. The
// page rule matters to the frame rows, as their widths and paddings come from its size and
// margins, and its red paragraph class shows whether style rules are moved into the elements.
const wchar_t kPageRule[] =
    L"@page WordSection1 {size:595.3pt 841.9pt; margin:72.0pt 90.0pt 72.0pt 90.0pt;}\r\np.MsoNormal {color:red;}";
// The width is the page width less the right and left margins of the page rule: 595.3 - 90.0 -
// 90.0 = 415.3 points. A change to that rule has to be carried over here and to the "pagemargin"
// row, which has the full 595.3 points and the four margins as padding.
const wchar_t kFrame415[] =
    LR"(<table border=0 cellpadding=0 cellspacing=0 align=center style="overflow-x:hidden;word-break:break-all;width:415.3pt;"><tr><td>)";
// Closes the cell, row and table opened above; the "pagemargin" row spells out the same ending
// itself.
const wchar_t kFrameEnd[] = L"</td></tr></table>";
// The sheet goes round the finished frame and so is opened before it. The two raw literals are
// joined at compile time into one tag without a line break, which the exact comparison needs.
const wchar_t kSheetStart[] =
    LR"(<table cellspacing=0 cellpadding=0 align=center style="border-top:1px solid #000000;border-left:1px solid #000000;)"
    LR"(border-right:3px solid #000000;border-bottom:3px solid #000000;"><tr><td style="background-color:#ffffff;">)";

struct KeyCase {
    const char* name;
    // Letter case counts, and differently by step. With "Paste" the formula rows still take the
    // paste form, where a picture in a raised span is centred, yet the last test shows that the
    // shape conversion does not run.
    const wchar_t* flag;
    // Pairs of key and value, parted by semicolons. Keys are read without regard to case, but for
    // the mode key "true", "yes" and "2" leave it off just as a missing key does. Without
    // "optimizemode:1" the page goes through plain mode, where bold tags and classes are dropped.
    const wchar_t* options;
    // Most on and off rows share the same fragment, so that the option string alone explains the
    // difference. A bare division is unwrapped in formatted mode but stays when "pagewidth:1" puts
    // the frame round it.
    const wchar_t* body;  // content of the page's body element
    // A string object and not a pointer, because the frame rows join their expected text at run
    // time.
    std::wstring expected;
    // The default lets the rows end after the expected text; all of them run with it.
    WordHtmlDialect dialect = WordHtmlDialect::Word;
};

// Lets gtest show the row name on failure; it is found through the namespace of the struct.
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class OptionKey : public ::testing::TestWithParam<KeyCase> {};

// Builds a fresh request for each row, so no option carries over from one to the next. The style
// block is not looked at here, even for rows whose options change it.
TEST_P(OptionKey, ChangesTheBodyAsDocumented) {
    const KeyCase& c = GetParam();
    WordHtmlRequest request;
    request.dialect = c.dialect;
    request.doFlag = c.flag;
    request.options = c.options;
    request.html = test::WordPage(kPageRule, c.body);
    EXPECT_EQ(OptimizeWordHtml(request).body, c.expected);
}

// The paragraph inside the plain frame, used by the rows that add something outside it. It is
// defined ahead of the suite because the rows copy it into their expected texts.
const std::wstring kFramedX = std::wstring(kFrame415) + L"<p>x</p>" + kFrameEnd;

// Layers nest in a fixed order: the scrolling division outermost, then the sheet, then the frame,
// then the content. Margin, effect and scroll keys do nothing without "pagewidth:1", as
// "pagemargin_without_pagewidth" shows. Some keys override others: with "opt2ptobr:1" the
// paragraphs become line breaks, so the indent of "opt2indent:1" has no tag left to sit on. In the
// raised-span rows the raise must be read before "mso-" declarations are removed, since with the
// key off only a bare span is left.
INSTANTIATE_TEST_SUITE_P(
    Keys, OptionKey,
    ::testing::Values(
        KeyCase{"plain_mode", L"import", L"", L"<p class=MsoNormal><b>x</b></p>", L"<p>x</p>"},
        KeyCase{"formatted_mode", L"import", L"optimizemode:1", L"<p class=MsoNormal><b>x</b></p>",
                L"<p class=MsoNormal><b>x</b></p>"},
        KeyCase{"formatted_key_without_case", L"import", L"OptimizeMode:1", L"<p class=MsoNormal><b>x</b></p>",
                L"<p class=MsoNormal><b>x</b></p>"},
        KeyCase{"only_1_is_on_true", L"import", L"optimizemode:true", L"<p class=MsoNormal><b>x</b></p>", L"<p>x</p>"},
        KeyCase{"only_1_is_on_yes", L"import", L"optimizemode:yes", L"<p class=MsoNormal><b>x</b></p>", L"<p>x</p>"},
        KeyCase{"only_1_is_on_2", L"import", L"optimizemode:2", L"<p class=MsoNormal><b>x</b></p>", L"<p>x</p>"},

        KeyCase{"opt1vml_off_drops_fallback", L"import", L"optimizemode:1",
                LR"(<p><![if !vml]><img src="a.png"><![endif]></p>)", L"<p>&nbsp;</p>"},
        KeyCase{"opt1vml_on_keeps_fallback", L"import", L"optimizemode:1;opt1vml:1",
                LR"(<p><![if !vml]><img src="a.png"><![endif]></p>)", LR"(<p><img src="a.png"></p>)"},

        KeyCase{"opt1absolute_off", L"import", L"optimizemode:1", L"<p style='position:absolute;left:10px'>x</p>",
                L"<p style='position:absolute;left:10px'>x</p>"},
        KeyCase{"opt1absolute_on", L"import", L"optimizemode:1;opt1absolute:1",
                L"<p style='position:absolute;left:10px'>x</p>", L"<p style=';left:10px'>x</p>"},

        KeyCase{"opt1eq_import_subscript", L"import", L"optimizemode:1;opt1eq:1",
                LR"(<p>E=<sub><img style='width:20pt' src="f.gif"></sub></p>)",
                LR"(<p>E=<img style="vertical-align:middle;"  src="f.gif"></p>)"},
        KeyCase{"opt1eq_off_keeps_subscript", L"import", L"optimizemode:1",
                LR"(<p>E=<sub><img style='width:20pt' src="f.gif"></sub></p>)",
                LR"(<p>E=<sub><img style='width:20pt' src="f.gif"></sub></p>)"},
        KeyCase{"opt1eq_paste_form_ignores_subscript", L"paste", L"optimizemode:1;opt1eq:1",
                LR"(<p>E=<sub><img style='width:20pt' src="f.gif"></sub></p>)",
                LR"(<p>E=<sub><img style='width:20pt' src="f.gif"></sub></p>)"},
        KeyCase{"opt1eq_paste_raised_span", L"paste", L"optimizemode:1;opt1eq:1",
                LR"(<p><span style='mso-text-raise:-3pt'><img style='width:20pt' src="f.gif"></span></p>)",
                LR"(<p><img style="vertical-align:middle;"  src="f.gif"></p>)"},
        KeyCase{"opt1eq_flag_differing_in_case_takes_paste_form", L"Paste", L"optimizemode:1;opt1eq:1",
                LR"(<p><span style='mso-text-raise:-3pt'><img style='width:20pt' src="f.gif"></span></p>)",
                LR"(<p><img style="vertical-align:middle;"  src="f.gif"></p>)"},
        KeyCase{"opt1eq_off_paste_raised_span", L"paste", L"optimizemode:1",
                LR"(<p><span style='mso-text-raise:-3pt'><img style='width:20pt' src="f.gif"></span></p>)",
                LR"(<p><span><img style='width:20pt' src="f.gif"></span></p>)"},
        KeyCase{"opt1eq_middle_paragraph", L"import", L"optimizemode:1;opt1eq:1",
                LR"(<p style='vertical-align:middle'>a<img src="f.gif"></p>)",
                LR"(<p style='vertical-align:middle'>a<img style="vertical-align:middle;" src="f.gif"></p>)"},

        KeyCase{"opt1margin_on", L"import", L"optimizemode:1;opt1margin:1",
                L"<p style='margin-left:-12.5pt'>x<span style='position:relative;left:-3.0pt'>y</span></p>",
                L"<p style='margin-left:0pt'>x<span style='position:relative;left:0pt'>y</span></p>"},
        KeyCase{"opt1margin_off", L"import", L"optimizemode:1",
                L"<p style='margin-left:-12.5pt'>x<span style='position:relative;left:-3.0pt'>y</span></p>",
                L"<p style='margin-left:-12.5pt'>x<span style='position:relative;left:-3.0pt'>y</span></p>"},

        KeyCase{"opt1space_on", L"import", L"optimizemode:1;opt1space:1",
                L"<p class=MsoNormal><b><span>&nbsp;</span></b></p><p>x</p>", L"<p>x</p>"},
        KeyCase{"opt1space_off", L"import", L"optimizemode:1",
                L"<p class=MsoNormal><b><span>&nbsp;</span></b></p><p>x</p>",
                L"<p class=MsoNormal><b><span>&nbsp;</span></b></p><p>x</p>"},

        KeyCase{"opt1grid_on", L"import", L"optimizemode:1;opt1grid:1", L"<div class=WordSection1><p>x</p></div>",
                L"<p>x</p>"},
        KeyCase{"opt1grid_off", L"import", L"optimizemode:1", L"<div class=WordSection1><p>x</p></div>",
                L"<div class=WordSection1><p>x</p></div>"},
        KeyCase{"bare_division_unwrapped_in_formatted_mode", L"import", L"optimizemode:1", L"<div><p>x</p></div>",
                L"<p>x</p>"},

        KeyCase{"opt1css_on", L"import", L"optimizemode:1;opt1css:1", L"<p class=MsoNormal>x</p>",
                LR"(<p style="color:red">x</p>)"},
        KeyCase{"opt1css_off", L"import", L"optimizemode:1", L"<p class=MsoNormal>x</p>", L"<p class=MsoNormal>x</p>"},

        KeyCase{"opt2image_off", L"import", L"", LR"(<p>a<img src="i.png" v:shapes="_x1"></p>)", L"<p>a</p>"},
        KeyCase{"opt2image_on", L"import", L"opt2image:1", LR"(<p>a<img src="i.png" v:shapes="_x1"></p>)",
                LR"(<p>a<img src="i.png"></p>)"},
        KeyCase{"opt2table_off", L"import", L"",
                L"<table class=MsoTableGrid style='border:none'><tr><td style='width:10pt'><p>c</p></td></tr></table>",
                L"<p>c</p>"},
        KeyCase{
            "opt2table_on", L"import", L"opt2table:1",
            L"<table class=MsoTableGrid style='border:none'><tr><td style='width:10pt'><p>c</p></td></tr></table>",
            LR"(<table style="border-collapse:collapse;" border=1 bordercolor="#000000"><tr><td><p>c</p></td></tr></table>)"},
        KeyCase{"opt2eq_off", L"import", L"", LR"(<p style='vertical-align:middle'>a<img src="f.gif"><sup>2</sup></p>)",
                L"<p>a2</p>"},
        KeyCase{"opt2eq_middle_paragraph", L"import", L"opt2eq:1",
                LR"(<p style='vertical-align:middle'>a<img src="f.gif"><sup>2</sup></p>)",
                LR"(<p>a<img style="vertical-align:middle;" src="f.gif"><sup>2</sup></p>)"},
        KeyCase{"opt2eq_paste_raised_span", L"paste", L"opt2eq:1",
                LR"(<p><span style='mso-text-raise:-3pt'><img src="f.gif"></span></p>)",
                LR"(<p><img style="vertical-align:middle;" src="f.gif"></p>)"},
        KeyCase{"opt2eq_off_paste_raised_span", L"paste", L"opt2image:1",
                LR"(<p><span style='mso-text-raise:-3pt'><img src="f.gif"></span></p>)",
                LR"(<p><img src="f.gif"></p>)"},
        KeyCase{"opt2indent", L"import", L"opt2indent:1", L"<p>x</p>", LR"(<p style="text-indent:2em;">x</p>)"},
        KeyCase{"opt2ptobr", L"import", L"opt2ptobr:1", L"<p>x</p><p>y</p>", L"x<br>y<br>"},
        KeyCase{"opt2ptobr_drops_indent", L"import", L"opt2ptobr:1;opt2indent:1", L"<p>x</p><p>y</p>", L"x<br>y<br>"},
        KeyCase{"plain_mode_drops_whole_language_codes", L"import", L"",
                L"<p class=MsoNormal lang=EN-US style='x:1'>x</p><p lang=ZH-CN>y</p>", L"<p>x</p><p>y</p>"},
        KeyCase{"plain_keeps_tags_beginning_with_p", L"import", L"", L"<pre>x</pre><b>y</b><br>", L"<pre>x</pre>y<br>"},

        KeyCase{"pagewidth", L"import", L"optimizemode:1;pagewidth:1", L"<p>x</p>", kFramedX},
        KeyCase{"pagewidth_plain_mode", L"import", L"pagewidth:1", L"<p>x</p>", kFramedX},
        KeyCase{"pagewidth_keeps_bare_division", L"import", L"optimizemode:1;pagewidth:1", L"<div><p>x</p></div>",
                std::wstring(kFrame415) + L"<div><p>x</p></div>" + kFrameEnd},
        KeyCase{
            "pagemargin", L"import", L"optimizemode:1;pagewidth:1;pagemargin:1", L"<p>x</p>",
            LR"(<table border=0 cellpadding=0 cellspacing=0 align=center style="overflow-x:hidden;word-break:break-all;)"
            LR"(width:595.3pt;padding:72.0pt 90.0pt 72.0pt 90.0pt;"><tr><td><p>x</p></td></tr></table>)"},
        KeyCase{"pagemargin_without_pagewidth", L"import", L"optimizemode:1;pagemargin:1;pageeffect:1;pagescroll:1",
                L"<p>x</p>", L"<p>x</p>"},
        KeyCase{"pageeffect", L"import", L"optimizemode:1;pagewidth:1;pageeffect:1", L"<p>x</p>",
                kSheetStart + kFramedX + L"</td></table>"},
        KeyCase{"pagescroll", L"import", L"optimizemode:1;pagewidth:1;pagescroll:1", L"<p>x</p>",
                LR"(<div style="width:100%;overflow:auto;">)" + kFramedX + L"</div>"},
        KeyCase{"pageeffect_and_pagescroll", L"import", L"optimizemode:1;pagewidth:1;pageeffect:1;pagescroll:1",
                L"<p>x</p>",
                LR"(<div style="width:100%;overflow:auto;">)" + std::wstring(kSheetStart) + kFramedX +
                    L"</td></table></div>"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// With the key on, the rules have gone into the elements, as the "opt1css_on" row shows for the
// body, and the block comes back as an empty string, without even the style tags.
TEST(OptionKeyStyle, Opt1cssHandsOutAnEmptyStyleBlock) {
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"optimizemode:1;opt1css:1";
    request.html = test::WordPage(kPageRule, L"<p class=MsoNormal>x</p>");
    EXPECT_EQ(OptimizeWordHtml(request).style, L"");
    // Only the options change between the two calls, so the difference in the style can come from
    // nothing but the key.
    request.options = L"optimizemode:1";
    // The page rule is gone although it was in the input; only the class rule is handed out,
    // wrapped in style tags on lines of their own.
    EXPECT_EQ(OptimizeWordHtml(request).style, L"<style>\r\np.MsoNormal {color:red;}\r\n</style>");
}

// The option string has no "optimizemode:1", so the two "opt1" keys are given but have no effect.
// The body check confirms that plain mode ran: the class is gone and no colour has been written
// into the tag.
TEST(OptionKeyStyle, PlainModeHasNoStyleWhateverTheOptions) {
    WordHtmlRequest request;
    request.doFlag = L"import";
    request.options = L"opt1css:1;opt1vml:1";
    request.html = test::WordPage(kPageRule, L"<p class=MsoNormal>x</p>");
    const WordHtmlResult result = OptimizeWordHtml(request);
    EXPECT_EQ(result.style, L"");
    EXPECT_EQ(result.body, L"<p>x</p>");
}

// Two behaviour rules stand before an ordinary one, so the test shows both that they go and that
// the rule behind them is kept.
TEST(OptionKeyStyle, Opt1vmlTakesTheBehaviourRulesOutOfTheStyle) {
    WordHtmlRequest request;
    request.doFlag = L"import";
    // The doubled backslash is a C++ escape; the page holds a single one before the colon, and the
    // expected style below is written the same way.
    request.html = test::WordPage(
        L"v\\:* {behavior:url(#default#VML);}\r\n.shape {behavior:url(#default#VML);}\r\np {color:red;}", L"<p>x</p>");
    request.options = L"optimizemode:1";
    // Without the key all three rules come out unchanged and in their order, which proves that the
    // shorter result below is due to the key.
    EXPECT_EQ(OptimizeWordHtml(request).style,
              L"<style>\r\nv\\:* {behavior:url(#default#VML);}\r\n.shape {behavior:url(#default#VML);}\r\np "
              L"{color:red;}\r\n</style>");
    request.options = L"optimizemode:1;opt1vml:1";
    // The line ends of the removed rules go with them, so no empty lines remain ahead of the
    // paragraph rule.
    EXPECT_EQ(OptimizeWordHtml(request).style, L"<style>\r\np {color:red;}\r\n</style>");
}

// The same page is run twice and only the flag differs, by one capital letter. The shape becomes a
// picture in the first run and must come back character for character in the second.
TEST(PasteFlag, OnlyExactPasteRunsThePasteRules) {
    const std::wstring vmlShape =
        LR"(<p><v:shape id="p1" style='width:10pt;height:20pt'><v:imagedata src="file:///C:/t/a.png"/></v:shape></p>)";
    WordHtmlRequest request;
    request.options = L"optimizemode:1";
    request.html = test::WordPage(L"p {color:red;}", vmlShape);
    request.doFlag = L"paste";
    // The picture takes its source from the image data inside the shape and its size from the
    // style of the shape, now in double quotes; the id is not carried over.
    EXPECT_EQ(OptimizeWordHtml(request).body,
              LR"(<p><img border=0 src="file:///C:/t/a.png" style="width:10pt;height:20pt"></p>)");
    request.doFlag = L"Paste";
    EXPECT_EQ(OptimizeWordHtml(request).body, vmlShape);
}

}  // namespace
}  // namespace pelmora
