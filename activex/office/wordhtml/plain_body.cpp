/*
 * Reduces a body to a short list of kept tags and then writes a few fixed styles onto them.
 * Formula images are first wrapped in sub tags, because the styles that show their alignment are
 * lost in the attribute clean-up that follows. The optional styles come after that clean-up, which
 * would otherwise take them out again.
 */
#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/simple_comments.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

// The words a kept tag may begin with ("<pre" stays as well as "<p": only the start is tested).
std::wstring KeptTagWords(const WordHtmlOptions& options) {
    std::wstring words = L"p|/p|br";
    if (options.keepImages) words += L"|img";
    if (options.borderedTables) words += L"|table|tr|td|th|/table|/tr|/td|/th";
    if (options.keepFormulas) {
        // Formulas may be images, so they need "img" as well; it is added only when keepImages has
        // not done so.
        if (!options.keepImages) words += L"|img";
        words += L"|sub|sup|/sub|/sup";
    }
    return words;
}

}  // namespace

std::wstring PlainBody(std::wstring body, bool pasting, const WordHtmlOptions& options,
                       const WordHtmlDialectRules& rules) {
    body = KeepPictureFallbacks(std::move(body));

    if (options.keepFormulas && rules.centresImageOfMiddleParagraph) {
        body = RegReplace(body,
                          LR"((<p(?=\s)[^>]*?\sstyle\s*=\s*['"][^>]*?vertical-align\s*:\s*middle[^>]*?['"][^>]*?>)"
                          LR"([\s\S]*?)(<img\s[^>]*?>)([\s\S]*?</p>))",
                          L"$1<sub>$2</sub>$3");
    }
    if (pasting && (options.keepFormulas || !rules.raisedSpanSubscriptNeedsEq)) {
        body = RegReplace(body, LR"(<span[^>]*?mso-text-raise[^>]*>(<img\s+?[^>]*?>)</span>)", L"<sub>$1</sub>");
    }

    body = DropPlainAttributes(std::move(body));
    body = RemoveSimpleComments(body);

    body = KeepOnlyTags(body, KeptTagWords(options));

    // The sub wrapper becomes a style on the image: <sub><img src="a"></sub> turns into <img
    // style="vertical-align:middle;" src="a">.
    if (options.keepFormulas)
        body = RegReplace(body, LR"(<sub>(<img)(\s+?[^>]*?>)</sub>)", LR"($1 style="vertical-align:middle;"$2)");
    if (options.borderedTables) {
        body = RegReplace(body, LR"((<table)([^>]*?>))",
                          LR"($1 style="border-collapse:collapse;" border=1 bordercolor="#000000"$2)");
    }
    if (options.indentParagraphs) body = RegReplace(body, LR"((<p)([^>]*?>))", LR"($1 style="text-indent:2em;"$2)");
    // Runs after the indent step, so any indent goes with the opening tags: <p>a</p><p>b</p> ends
    // as a<br>b<br>.
    if (options.paragraphsToBreaks) {
        body = RemoveMatches(body, LR"(<p[^>]*?>)");
        body = RegReplace(body, LR"(</p>)", L"<br>");
    }
    body = TightenTagBlanks(std::move(body));
    body = RegReplace(body, LR"(^\s*<div(?=[\s>])[^>]*>([\s\S]+)</div>\s*$)", L"$1");
    return body;
}

}  // namespace pelmora
