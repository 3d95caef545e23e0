#include "activex/core/css/merge_css_older.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <vector>

#include "activex/core/css/merge_css.h"
#include "activex/core/css/merge_style_attribute.h"
#include "activex/core/css/tests/merge_css_by_pattern.h"
#include "activex/core/css/tests/random_pages.h"

namespace pelmora {
namespace {

struct StyleCase {
    const char* name;
    std::wstring tag, declarations, expected;
};

class MergeStyleAttributeTest : public ::testing::TestWithParam<StyleCase> {};

// The one-pass routine and its patterns give the same text.
TEST_P(MergeStyleAttributeTest, Table) {
    const StyleCase& c = GetParam();
    EXPECT_EQ(MergeStyleAttribute(c.tag, c.declarations), c.expected);
    EXPECT_EQ(test::MergeStyleAttributeByPattern(c.tag, c.declarations), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, MergeStyleAttributeTest,
    ::testing::Values(
        StyleCase{"NoStyleTakesANewAttribute", L"<p align=left>", L"color:red", L"<p align=left style=\"color:red\">"},
        StyleCase{"DeclarationsGoInFrontOfTheOwnStyle", L"<p style=\"margin:0\" id=a>", L"color:red",
                  L"<p style=\"color:red;margin:0\" id=a>"},
        StyleCase{"SingleQuotedStyleBecomesDoubleQuoted", L"<span style='font-family:\"Arial\"'>", L"color:red",
                  L"<span style=\"color:red;font-family:'Arial'\">"},
        StyleCase{"DoubleQuotesOfTheDeclarationsBecomeSingle", L"<p id=a>", L"font-family:\"Arial\"",
                  L"<p id=a style=\"font-family:'Arial'\">"},
        StyleCase{"BlanksAfterTheEqualsSignDropped", L"<P STYLE = 'a:1'>", L"b:2", L"<P STYLE =\"b:2;a:1\">"},
        StyleCase{"OnlyTheFirstStyleAttributeTakesThem", L"<p style=\"a:1\" style='b:2'>", L"c:3",
                  L"<p style=\"c:3;a:1\" style='b:2'>"},
        StyleCase{"AValueThatNeverClosesIsPassedOver", L"<p style='a:1 style=\"b:2\">", L"c:3",
                  L"<p style='a:1 style=\"c:3;b:2\">"},
        StyleCase{"AValueThatNeverClosesAloneTakesANewAttribute", L"<p style='a:1>", L"c:3",
                  L"<p style='a:1 style=\"c:3\">"},
        StyleCase{"AttributeEndingInStyleIsNoStyle", L"<p data-style=\"a:1\">", L"c:3",
                  L"<p data-style=\"a:1\" style=\"c:3\">"},
        // A ">" that earlier declarations wrote ends the tag for the pattern: its value does not
        // close before it, and nothing after it is a style.
        StyleCase{"AGreaterThanSignInAnEarlierValue", L"<p style=\"a>b\">", L"c:3",
                  L"<p style=\"a>b\" style=\"c:3\">"}),
    [](const ::testing::TestParamInfo<StyleCase>& info) { return std::string(info.param.name); });

struct Case {
    const char* name;
    std::wstring css, html, expected;
};

class MergeCssOlderTest : public ::testing::TestWithParam<Case> {};

// The one-pass form and the patterns it stands for give the same text.
TEST_P(MergeCssOlderTest, Table) {
    const Case& c = GetParam();
    EXPECT_EQ(MergeCss(c.html, c.css), c.expected);
    EXPECT_EQ(test::MergeCssByPattern(c.html, c.css), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, MergeCssOlderTest,
    ::testing::Values(
        // Tag; class; tag-with-class; own style, in that order.
        Case{"PrecedenceOrder", L"p{color:red} .x{font-size:12px} p.x{margin:0}",
             L"<p class=x style='color:blue'>t</p>",
             L"<p style=\"color:red;font-size:12px;margin:0;color:blue\">t</p>"},
        Case{"ClassValueUnquotedQuotedOrSpaced", L".xl65{a:1}",
             L"<td class=\"xl65\">1<td class='xl65'>2<td class=xl65>3<td CLASS = xl65 >4",
             L"<td style=\"a:1\">1<td style=\"a:1\">2<td style=\"a:1\">3<td  style=\"a:1\">4"},
        Case{"KeysLowerCasedBeforeTheLookUp", L"P.MsoNormal{margin:0}", L"<P CLASS=MsoNormal>t</P>",
             L"<P style=\"margin:0\">t</P>"},
        Case{"QuotedFontNameBecomesSingleQuoted", L"p{font-family:\"Arial\"}", L"<p align=left>x</p>",
             L"<p align=left style=\"font-family:'Arial'\">x</p>"},
        // The class attribute goes from every tag with a name of letters, whether a rule used it or not.
        Case{"NoRulesStillTakesClassesOut", L"", L"<p class=x style='a:1'>t</p>", L"<p style='a:1'>t</p>"},
        Case{"TheLastOfTwoClassAttributesIsTaken", L".a{a:1} .b{b:2}", L"<p class=a class=b>t</p>",
             L"<p class=a style=\"b:2\">t</p>"},
        // A quote must close right after the word; unquoted, the value is the word before the "-".
        Case{"HyphenatedClassValue", L".a-b{x:1} .a{y:2}", L"<p class=\"a-b\">t</p><p class=a-b>u</p>",
             L"<p class=\"a-b\">t</p><p-b style=\"y:2\">u</p>"},
        // Tag rules: a tag with at least one attribute, whatever the key holds but a ".".
        Case{"BareTagTakesNoTagRule", L"p{color:red}", L"<p>a</p><p align=left>b</p>",
             L"<p>a</p><p align=left style=\"color:red\">b</p>"},
        Case{"DigitsAndNamespacesInTagNames", L"h1{a:1} o:p{b:2} #top{c:3}", L"<h1 id=top>t</h1><o:p class=x>u</o:p>",
             L"<h1 id=top style=\"a:1\">t</h1><o:p class=x style=\"b:2\">u</o:p>"},
        Case{"KeysOfOneTagInTableOrder", L"div{a:1} div p{b:2}", L"<div p align=left>t</div>",
             L"<div p align=left style=\"b:2;a:1\">t</div>"},
        // Selectors and declarations are literal text, never pattern syntax.
        Case{"PatternSyntaxInSelectorsAndDeclarations", L"p{content:'$1 $&'} a[href]{x:1} *{y:2} ah{z:3}",
             L"<p align=left>t</p><ah x>u</ah><a[href] x>",
             L"<p align=left style=\"content:'$1 $&'\">t</p><ah x style=\"z:3\">u</ah><a[href] x style=\"x:1\">"},
        // A key holding "<" or ">" (a child selector) selects nothing: as a pattern it would run
        // from a tag into the text after it.
        Case{"ChildSelectorSelectsNothing", L"ul>li{a:1}", L"<ul>li item</ul>", L"<ul>li item</ul>"},
        // A tag is rewritten from its first "<" that fits, the ones inside it with it.
        Case{"TwoOpeningsBeforeOneClosing", L".x{a:1} p{b:2}", L"x<p <p class=x>y", L"x<p <p style=\"b:2;a:1\">y"},
        Case{"UnclosedTagAtTheEndUntouched", L"p{a:1}", L"<p id=a>a<p class=x", L"<p id=a style=\"a:1\">a<p class=x"},
        // Each tag is rewritten once, from its own text. Replacing each tag's text in the whole
        // page one tag after the other would also rewrite the first tag here again, since its
        // rewrite writes the text of the second one.
        Case{"TextARewriteWritesIsNotRewrittenAgain", L".y{a:1}", L"<p class=y class=x>t</p><p class=y>u</p>",
             L"<p class=y>t</p><p style=\"a:1\">u</p>"},
        // A ">" in a declaration ends the tag for the tag rules, as their pattern reads it.
        Case{"GreaterThanInADeclaration", L".x{content:\">\"} p{a:1}", L"<p class=x id=i>t</p>",
             L"<p id=i style=\"content:' style=\"a:1\">'\">t</p>"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The HTML as it looks: text as it stands, each tag as its name and its attributes in name
// order, their values without quotes. The two inliners write the same styles in different
// places of a tag and leave different blanks.
std::wstring Look(const std::wstring& html) {
    std::wstring look;
    for (size_t i = 0; i < html.size();) {
        const size_t end = html[i] == L'<' ? html.find(L'>', i) : std::wstring::npos;
        if (end == std::wstring::npos) {
            look += html[i++];
            continue;
        }
        size_t p = i + 1;
        while (p < end && !std::iswspace(html[p])) ++p;
        look += html.substr(i, p - i);
        std::vector<std::wstring> attributes;
        while (p < end) {
            if (std::iswspace(html[p])) {
                ++p;
                continue;
            }
            const size_t name = p;
            while (p < end && !std::iswspace(html[p]) && html[p] != L'=') ++p;
            std::wstring attribute = html.substr(name, p - name);
            std::transform(attribute.begin(), attribute.end(), attribute.begin(), ::towlower);
            if (p < end && html[p] == L'=') {
                const wchar_t quote = html[++p];
                const bool quoted = quote == L'"' || quote == L'\'';
                const size_t value = quoted ? p + 1 : p;
                p = value;
                while (p < end && (quoted ? html[p] != quote : !std::iswspace(html[p]))) ++p;
                attribute += L"=" + html.substr(value, p - value);
                if (quoted) ++p;
            }
            attributes.push_back(attribute);
        }
        std::sort(attributes.begin(), attributes.end());
        for (const std::wstring& attribute : attributes) look += L" " + attribute;
        look += L">";
        i = end + 1;
    }
    return look;
}

struct OrdinaryCase {
    const char* name;
    std::wstring css, html;
};

class MergeCssAgainstQuickTest : public ::testing::TestWithParam<OrdinaryCase> {};

// On the sheets and pages the office converters produce, where every element a tag rule is
// for has an attribute, the two ways give every element the same look.
TEST_P(MergeCssAgainstQuickTest, SameLook) {
    const OrdinaryCase& c = GetParam();
    EXPECT_EQ(Look(MergeCss(c.html, c.css)), Look(MergeCssQuick(c.html, c.css)));
    EXPECT_NE(MergeCss(c.html, c.css), c.html);
}

INSTANTIATE_TEST_SUITE_P(
    OfficePages, MergeCssAgainstQuickTest,
    ::testing::Values(
        OrdinaryCase{
            "WordDocument",
            L"<style>\r\np.MsoNormal, li.MsoNormal, div.MsoNormal\r\n\t{margin:0cm;\r\n\ttext-align:justify;\r\n"
            L"\tfont-family:\"Times New Roman\";}\r\nh1 {font-size:22.0pt;}\r\na:link {color:blue;}\r\n"
            L"div.WordSection1 {page:WordSection1;}\r\nspan.SpellE {mso-spacerun:yes;}\r\n</style>",
            L"<div class=WordSection1>\r\n<p class=MsoNormal style='margin-left:-5.4pt'><span class=SpellE>"
            L"Plain</span> <b>bold</b></p>\r\n<p class=MsoNormal>&nbsp;</p>\r\n<ul><li class=MsoNormal "
            L"style='color:red'>item</li></ul>\r\n<table class=MsoNormalTable border=1 cellspacing=0 style='"
            L"border-collapse:collapse'><tr><td width=100 valign=top style='width:75.0pt'><p class=MsoNormal>"
            L"A1</p></td></tr></table>\r\n</div>"},
        OrdinaryCase{
            "SpreadsheetTable",
            L".xl65 {padding-top:1px;color:black;font-size:11.0pt;}\r\ntd {padding:0px;border:none;}\r\n"
            L"td.xl66 {text-align:center;}\r\n.xl67 {mso-number-format:\"\\@\";}",
            L"<table border=0 cellpadding=0 style='border-collapse:collapse'>\r\n <tr height=19 style='height:"
            L"14.25pt'>\r\n  <td height=19 class=xl65 width=72 style='height:14.25pt;width:54pt'>1.50</td>\r\n"
            L"  <td class=xl66 width=72>Name</td>\r\n  <td class=\"xl67\" width=72 style=\"width:54pt\">007</td>"
            L"\r\n </tr>\r\n</table>"},
        OrdinaryCase{"WpsDocument",
                     L"p.MsoNormal {margin:0pt;font-family:Calibri;}\r\nspan.msoIns {text-decoration:underline;"
                     L"color:blue;}\r\n.et3 {text-align:center;}",
                     L"<div class=\"Section0\"  style=\"layout-grid:15.6000pt;\" >\r\n<p class=MsoNormal ><span class="
                     L"msoIns style=\"font-family:SimSun;\" >text</span></p>\r\n<p class=MsoNormal align=center>&nbsp;"
                     L"</p><span class=\"et3\" lang=EN-US>x</span>\r\n</div>"}),
    [](const ::testing::TestParamInfo<OrdinaryCase>& info) { return std::string(info.param.name); });

struct DifferenceCase {
    const char* name;
    std::wstring css, html, older, quick;
};

class MergeCssDiffersFromQuickTest : public ::testing::TestWithParam<DifferenceCase> {};

// Where the two ways differ by design: each row gives what each one makes of the page.
TEST_P(MergeCssDiffersFromQuickTest, ByDesign) {
    const DifferenceCase& c = GetParam();
    EXPECT_EQ(MergeCss(c.html, c.css), c.older);
    EXPECT_EQ(MergeCssQuick(c.html, c.css), c.quick);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, MergeCssDiffersFromQuickTest,
    ::testing::Values(
        // MergeCssQuick leaves a page without rules as it is; MergeCss still takes the classes out.
        DifferenceCase{"NoRules", L"", L"<p class=x>t</p>", L"<p>t</p>", L"<p class=x>t</p>"},
        // A tag rule of MergeCss needs an attribute after the name; MergeCssQuick's does not.
        DifferenceCase{"BareTag", L"td{border:none}", L"<td>1</td>", L"<td>1</td>",
                       L"<td style=\"border:none\">1</td>"},
        // MergeCssQuick writes tag rules of letters only; MergeCss any key without a ".".
        DifferenceCase{"DigitsInTheTagName", L"h1{font-size:22pt}", L"<h1 align=center>t</h1>",
                       L"<h1 align=center style=\"font-size:22pt\">t</h1>", L"<h1 align=center>t</h1>"},
        DifferenceCase{"DescendantSelector", L"div p{a:1}", L"<div p align=left>t</div>",
                       L"<div p align=left style=\"a:1\">t</div>", L"<div p align=left>t</div>"},
        // MergeCssQuick requotes every single-quoted style; MergeCss only those it writes into.
        DifferenceCase{"StyleNoRuleWritesInto", L"p{a:1}", L"<span style='font:7pt \"Times\"'>x</span>",
                       L"<span style='font:7pt \"Times\"'>x</span>", L"<span style=\"font:7pt 'Times'\">x</span>"},
        // MergeCss takes class values of word characters; MergeCssQuick any double-quoted value.
        DifferenceCase{"HyphenatedClass", L".a-b{x:1}", L"<p class=\"a-b\">t</p>", L"<p class=\"a-b\">t</p>",
                       L"<p style=\"x:1\">t</p>"},
        // MergeCss takes a tag's last class attribute, MergeCssQuick its first.
        DifferenceCase{"TwoClassAttributes", L".a{a:1} .b{b:2}", L"<p class=a class=b>t</p>",
                       L"<p class=a style=\"b:2\">t</p>", L"<p style=\"a:1\" class=b>t</p>"}),
    [](const ::testing::TestParamInfo<DifferenceCase>& info) { return std::string(info.param.name); });

// A text of a hundred thousand openings that no ">" closes, then the same closed once: the
// patterns search from every "<" to the end of the text and back (on 2,000 of them the engine
// gives up after a minute and a half); the one pass reads the text once.
TEST(MergeCssOlderTest, ManyOpeningsBeforeOneClosingAreReadOnce) {
    std::wstring openings;
    for (int i = 0; i < 100000; ++i) openings += L"<p class=x ";
    const std::wstring css = L"p{a:1} .x{b:2}";
    EXPECT_EQ(MergeCss(openings, css), openings);
    const std::wstring kept = openings.substr(0, openings.size() - 11);
    EXPECT_EQ(MergeCss(openings + L">", css), kept + L"<p  style=\"a:1;b:2\">");
}

TEST(MergeCssOlderDifferentialTest, RandomSheetsAndHtmlGiveThePatternsResult) {
    const auto sheetPieces = test::Joined(test::SheetPieces(), {L"style='", L"o:p", L"x_1", L"\u212a"});
    const auto htmlPieces =
        test::Joined(test::HtmlPieces(), {L"<o:p", L"x_1", L" style='a", L"-", L"\u212a", L"\u017f"});
    EXPECT_GT(test::CompareOnRandomPages(20261218, 4000, sheetPieces, htmlPieces, MergeCss, test::MergeCssByPattern),
              3500);
}

}  // namespace
}  // namespace pelmora
