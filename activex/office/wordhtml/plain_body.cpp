#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/simple_comments.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

// The words a kept tag may begin with ("<pre" stays as well as "<p": only the start is tested).
std::wstring KeptTagWords(const WordHtmlOptions& o) {
    std::wstring words = L"p|/p|br";
    if (o.opt2image) words += L"|img";
    if (o.opt2table) words += L"|table|tr|td|th|/table|/tr|/td|/th";
    if (o.opt2eq) {
        if (!o.opt2image) words += L"|img";
        words += L"|sub|sup|/sub|/sup";
    }
    return words;
}

}  // namespace

std::wstring PlainBody(std::wstring b, bool pasting, const WordHtmlOptions& o, const WordHtmlDialectRules& rules) {
    b = KeepPictureFallbacks(std::move(b));

    if (o.opt2eq && rules.centresImageOfMiddleParagraph) {
        b = RegReplace(b,
                       LR"((<p(?=\s)[^>]*?\sstyle\s*=\s*['"][^>]*?vertical-align\s*:\s*middle[^>]*?['"][^>]*?>)"
                       LR"([\s\S]*?)(<img\s[^>]*?>)([\s\S]*?</p>))",
                       L"$1<sub>$2</sub>$3");
    }
    if (pasting && (o.opt2eq || !rules.raisedSpanSubscriptNeedsEq)) {
        b = RegReplace(b, LR"(<span[^>]*?mso-text-raise[^>]*>(<img\s+?[^>]*?>)</span>)", L"<sub>$1</sub>");
    }

    b = DropPlainAttributes(std::move(b));
    b = RemoveSimpleComments(b);

    b = KeepOnlyTags(b, KeptTagWords(o));

    if (o.opt2eq) b = RegReplace(b, LR"(<sub>(<img)(\s+?[^>]*?>)</sub>)", LR"($1 style="vertical-align:middle;"$2)");
    if (o.opt2table) {
        b = RegReplace(b, LR"((<table)([^>]*?>))",
                       LR"($1 style="border-collapse:collapse;" border=1 bordercolor="#000000"$2)");
    }
    if (o.opt2indent) b = RegReplace(b, LR"((<p)([^>]*?>))", LR"($1 style="text-indent:2em;"$2)");
    if (o.opt2ptobr) {
        b = RemoveMatches(b, LR"(<p[^>]*?>)");
        b = RegReplace(b, LR"(</p>)", L"<br>");
    }
    b = TightenTagBlanks(std::move(b));
    b = RegReplace(b, LR"(^\s*<div(?=[\s>])[^>]*>([\s\S]+)</div>\s*$)", L"$1");
    return b;
}

}  // namespace pelmora
