#include "activex/core/css/merge_css.h"

#include <gtest/gtest.h>

#include <tuple>

#include "activex/core/css/merge_css_steps.h"
#include "activex/core/css/tests/random_pages.h"
#include "activex/core/regex/reg_exp.h"

namespace pelmora {
namespace {

struct Case {
    const char* name;
    std::wstring css;
    std::wstring html;
    std::wstring expected;
};

class MergeCssQuickTest : public ::testing::TestWithParam<Case> {};

// The one-pass form and the step-by-step form it replaces give the same text.
TEST_P(MergeCssQuickTest, Table) {
    const Case& c = GetParam();
    EXPECT_EQ(MergeCssQuick(c.html, c.css), c.expected);
    EXPECT_EQ(MergeCssStepByStep(c.html, c.css), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, MergeCssQuickTest,
    ::testing::Values(
        // No rule: nothing changes, class attributes included.
        Case{"NoRules", L"", L"<p class=x style='a:1'>t</p>", L"<p class=x style='a:1'>t</p>"},
        Case{"EmptyStyleElement", L"<style>\r\n</style>", L"<p class=x>t</p>", L"<p class=x>t</p>"},
        // Tag; class; tag-with-class; own style, in that order.
        Case{"PrecedenceOrder", L"p{color:red} .x{font-size:12px} p.x{margin:0}",
             L"<p class=x style='color:blue'>t</p>",
             L"<p style=\"color:red;font-size:12px;margin:0;color:blue\"      >t</p>"},
        Case{"TagRuleOnBareAndUpperCaseTags", L"p{color:red}", L"<p>a</p><P align=left>b</P><pre>c</pre>",
             L"<p style=\"color:red\">a</p><P style=\"color:red\" align=left>b</P><pre>c</pre>"},
        Case{"TagWithClassIgnoresCase", L"P.MsoNormal{margin:0cm}", L"<P class=MsoNormal>x</P>",
             L"<P style=\"margin:0cm\">x</P>"},
        Case{"OwnStyleComesLast", L"td.xl65{color:red}", L"<td class=xl65 style=\"width:10pt\">1</td>",
             L"<td style=\"color:red;width:10pt\"  >1</td>"},
        Case{"QuotedFontNameBecomesSingleQuoted", L"p{font-family:\"Arial\"}", L"<p>x</p>",
             L"<p style=\"font-family:'Arial'\">x</p>"},
        Case{"SingleQuotedStyleRequotedWithoutRule", L"div{color:red}", L"<span style='font-family:\"Arial\"'>x</span>",
             L"<span style=\"font-family:'Arial'\">x</span>"},
        Case{"IdentifiersAndDigitTagsNotApplied", L"#top{color:red} h1{color:blue}", L"<h1 id=top>x</h1>",
             L"<h1 id=top>x</h1>"},
        Case{"TwoClassNamesMatchNoClassRule", L".a{x:1}", L"<p class=\"a b\">t</p>", L"<p>t</p>"},
        Case{"UnusedClassAttributeRemoved", L"p{color:red}", L"<div class=\"q\">t</div>", L"<div>t</div>"},
        // Selectors and declarations are literal text, never pattern syntax.
        Case{"PseudoClassSelectorCannotBreakPattern", L"p:not(.x){color:red} p{margin:0}", L"<p class=x>t</p>",
             L"<p style=\"margin:0\">t</p>"},
        Case{"DollarInDeclarationStaysLiteral", L"p{content:'$1 $& $$'}", L"<p>t</p>",
             L"<p style=\"content:'$1 $& $$'\">t</p>"},
        Case{"RegexSpecialsInClassName", L"p.a+b{x:1} .c\\*{y:2}", L"<p class=\"a+b\">t</p><p class=\"aab\">u</p>",
             L"<p style=\"x:1\">t</p><p>u</p>"},
        // Rules of one pass on one tag: in table order; passes tag; class; tag-with-class.
        Case{"SeveralRulesOfOnePass", L"p.x{a:1} td.x{b:2} .x{c:3} .y{d:4} p{e:5} p.y{f:6}",
             L"<p class=\"x\" class=\"y\">t</p>", L"<p style=\"e:5;c:3;d:4;a:1;f:6\"         class=\"y\">t</p>"},
        // Only the first "<" of a piece that fits a rule takes it, and the styles after it merge
        // into its style, the inner tag's included.
        Case{"TwoOpeningsBeforeOneClosing", L"p{a:1} .x{b:2}", L"x<p <p class=x style='c:\"d\"'>y",
             L"x<p style=\"a:1;b:2;c:'d'\"    <p >y"},
        Case{"NameWithoutLettersOnlyTakesTagWithClassRules", L".x{a:1} h1.x{b:2}", L"<h1 class=x>t</h1>",
             L"<h1 style=\"b:2\">t</h1>"},
        Case{"MarkerWordInTheHtml", L"p{a:1}",
             L"<p title=RIRADIRARAR style='x'>riradirarar<b title='RIRADIRARARIRADIRARAR'>",
             L"<p style=\"a:1;x\"  title=' >riradirarar<b title=''IRADIRARAR'>"},
        Case{"UnclosedTagAtTheEndUntouched", L"p{a:1}", L"<p>a<p class=x", L"<p style=\"a:1\">a<p class=x"},
        Case{"DescendantHeadMatchesAnAttributeNamedLikeIt", L"div p.x{a:1} div.x{b:2}", L"<div p class=\"x\">t</div>",
             L"<div style=\"b:2\" p>t</div>"},
        // A ">" in a declaration ends the tag early for the merging steps.
        Case{"GreaterThanInADeclaration", L"p{content:'>'} .x{a:1}", L"<p class=x>t</p>",
             L"<p style=\"content:'>'\" style=\"a:1\" class=\"x\">t</p>"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(MergeCssQuickDifferentialTest, RandomSheetsAndHtmlGiveTheStepByStepResult) {
    EXPECT_GT(test::CompareOnRandomPages(20261217, 3000, test::SheetPieces(), test::HtmlPieces(), MergeCssQuick,
                                         MergeCssStepByStep),
              2200);
}

}  // namespace
}  // namespace pelmora
