/*
 * Runs the clean-up as a fixed chain: split the page, read its styles, clean the body, shape it as
 * formatted or plain, finish it, then frame it. The page size and margins travel from the style
 * step to the frame step. The style block is returned only in formatted mode without inlining.
 */
#include "activex/office/wordhtml/word_html.h"

#include "activex/core/css/merge_css.h"
#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

void OptimizeWordHtml(const WordHtmlRequest& request, std::wstring& style, std::wstring& body) {
    if (request.pumpMessages) request.pumpMessages();
    // Split before clearing, so outputs that share storage with the input cannot empty it.
    const PageParts parts = SplitPage(request.html);
    style.clear();
    body.clear();

    const WordHtmlDialectRules& rules = RulesOf(request.dialect);
    const WordHtmlOptions options = ReadWordHtmlOptions(request.options);
    const bool pasting = request.doFlag == L"paste";

    const StyleText styleText = ReadStyleText(parts.head, options, rules);
    style = StyleBlock(styleText.text);

    std::wstring bodyText = CutBodyElement(parts.body);
    if (request.pumpMessages) request.pumpMessages();
    bodyText = CleanBody(std::move(bodyText), pasting, rules);
    if (options.formatted) {
        bodyText = FormattedBody(std::move(bodyText), request.doFlag, options, rules);
    } else {
        // Plain mode returns no style block, but the page measures in styleText are kept for the
        // frame below.
        style.clear();
        bodyText = PlainBody(std::move(bodyText), pasting, options, rules);
    }
    bodyText = FinishBody(std::move(bodyText));
    if (options.frameAtTextWidth) bodyText = FrameBody(bodyText, styleText.pageSize, styleText.pageMargin, options);

    body = std::move(bodyText);
    // Runs after framing, so the merge sees the frame's markup too; the block is emptied only once
    // its rules have been merged.
    if (options.inlineStyles && options.formatted) {
        body = MergeCssQuick(body, style);
        style.clear();
    }
    if (options.formatted && !options.frameAtTextWidth && !options.unwrapOneDivision) {
        body = RegReplace(body, LR"(^\s*<div\s*>([\s\S]+)</div>\s*$)", L"$1");
    }
}

WordHtmlResult OptimizeWordHtml(const WordHtmlRequest& request) {
    WordHtmlResult result;
    OptimizeWordHtml(request, result.style, result.body);
    return result;
}

}  // namespace pelmora
