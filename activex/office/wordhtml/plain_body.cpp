#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

// The words a kept tag may begin with ("<pre" stays as well as "<p": only the start is tested).
std::wstring KeptTagWords(const WordHtmlOptions& o) {
    std::wstring words = L"p|/p|br";
    if (o.keepImages) words += L"|img";
    if (o.borderedTables) words += L"|table|tr|td|th|/table|/tr|/td|/th";
    if (o.keepFormulas) {
        if (!o.keepImages) words += L"|img";
        words += L"|sub|sup|/sub|/sup";
    }
    return words;
}

}  // namespace

std::wstring PlainBody(std::wstring b, bool pasting, const WordHtmlOptions& o, const WordHtmlDialectRules& rules) {
    b = KeepPictureFallbacks(std::move(b));

    if (o.keepFormulas && rules.centresImageOfMiddleParagraph) {
        b = RegReplace(b,
                       LR"((<p(?=\s)[^>]*?\sstyle\s*=\s*['"][^>]*?vertical-align\s*:\s*middle[^>]*?['"][^>]*?>)"
                       LR"([\s\S]*?)(<img\s[^>]*?>)([\s\S]*?</p>))",
                       L"$1<sub>$2</sub>$3");
    }
    if (pasting && (o.keepFormulas || !rules.raisedSpanSubscriptNeedsEq)) {
        b = RegReplace(b, LR"(<span[^>]*?mso-text-raise[^>]*>(<img\s+?[^>]*?>)</span>)", L"<sub>$1</sub>");
    }

    b = DropPlainAttributes(std::move(b));
    b = RemoveMatches(b, LR"(<!--[^>]*?-->)");

    b = KeepOnlyTags(b, KeptTagWords(o));

    if (o.keepFormulas)
        b = RegReplace(b, LR"(<sub>(<img)(\s+?[^>]*?>)</sub>)", LR"($1 style="vertical-align:middle;"$2)");
    if (o.borderedTables) {
        b = RegReplace(b, LR"((<table)([^>]*?>))",
                       LR"($1 style="border-collapse:collapse;" border=1 bordercolor="#000000"$2)");
    }
    if (o.indentParagraphs) b = RegReplace(b, LR"((<p)([^>]*?>))", LR"($1 style="text-indent:2em;"$2)");
    if (o.paragraphsToBreaks) {
        b = RemoveMatches(b, LR"(<p[^>]*?>)");
        b = RegReplace(b, LR"(</p>)", L"<br>");
    }
    b = TightenTagBlanks(std::move(b));
    b = RegReplace(b, LR"(^\s*<div(?=[\s>])[^>]*>([\s\S]+)</div>\s*$)", L"$1");
    return b;
}

}  // namespace pelmora
