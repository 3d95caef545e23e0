#include "activex/core/regex/reg_exp.h"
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
    b = RemoveMatches(b, LR"(<!--\[if gte vml 1\]>[\s\S]+?<!\[endif\]-->)");
    b = RegReplace(b, LR"(<!\[if !vml\]>([\s\S]+?)<!\[endif\]>)", L"$1");

    if (o.opt2eq && rules.centresImageOfMiddleParagraph) {
        b = RegReplace(b,
                       LR"((<p(?=\s)[^>]*?\sstyle\s*=\s*['"][^>]*?vertical-align\s*:\s*middle[^>]*?['"][^>]*?>)"
                       LR"([\s\S]*?)(<img\s[^>]*?>)([\s\S]*?</p>))",
                       L"$1<sub>$2</sub>$3");
    }
    if (pasting && (o.opt2eq || !rules.raisedSpanSubscriptNeedsEq)) {
        b = RegReplace(b, LR"(<span[^>]*?mso-text-raise[^>]*>(<img\s+?[^>]*?>)</span>)", L"<sub>$1</sub>");
    }

    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)class=\w*([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)style='[^<>']*'([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)style="[^<>"]*"([^>]*?>))", L"$1$2");
    // Language codes carry a hyphen (EN-US); a word-only value would leave "-US" in the tag.
    b = RegReplace(b, LR"((<\w+?\s+?[^>]*?)lang=[\w\-]*([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<img[^>]*?)\sv:shapes="[^<>"]*"([^>]*?>))", L"$1$2");
    b = RemoveMatches(b, LR"(<!--[^>]*?-->)");

    // A repeated look-ahead is one look-ahead; written once so every engine takes it.
    b = RegReplace(b, L"<(?!(" + KeptTagWords(o) + L"))[^>]*?>", L"");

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
    b = RegReplaceAll(b, LR"((<\w[^>]*?)\s\s+([^>]*?>))", L"$1 $2");
    b = RegReplace(b, LR"((<\w[^>]*?)\s>)", L"$1>");
    b = RegReplace(b, LR"(^\s*<div(?=[\s>])[^>]*>([\s\S]+)</div>\s*$)", L"$1");
    return b;
}

}  // namespace pelmora
