/*
 * Reduces a document head to the style sheet text the cleaned page keeps, plus the page size and
 * margin. The style elements are gathered and stripped of their tags first, then the page values
 * are read, and only then do the removals run, each on the result of the one before. StyleBlock
 * later puts one pair of tags around such text.
 */
#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

// The colon must follow the property directly, so "margin" passes over "margin-top:1cm;", and the
// value must end in ";".
std::wstring PageRuleValue(const std::wstring& style, const std::wstring& property) {
    return RegSubMatch(style, LR"(@page\s[^\{]+?\{[^\}]*?)" + property + LR"(:([^;\}]+);[^\}]*?\})", 0);
}

}  // namespace

StyleText ReadStyleText(const std::wstring& head, const WordHtmlOptions& options, const WordHtmlDialectRules& rules) {
    const std::wstring officeBlocksGone = DropOfficeDocumentBlocks(head);

    StyleText result;
    std::wstring& styleSheet = result.text;
    styleSheet = RemoveMatches(GatherStyleElements(officeBlocksGone, StyleTagForm::Bare), LR"(</?style>)");

    result.pageSize = PageRuleValue(styleSheet, L"size");
    result.pageMargin = PageRuleValue(styleSheet, L"margin");
    // Joined in the order of the CSS shorthand: top, right, bottom, left.
    if (rules.readsSingleMarginValues && result.pageMargin.empty()) {
        result.pageMargin =
            PageRuleValue(styleSheet, L"margin-top") + L" " + PageRuleValue(styleSheet, L"margin-right") + L" " +
            PageRuleValue(styleSheet, L"margin-bottom") + L" " + PageRuleValue(styleSheet, L"margin-left");
    }

    styleSheet = DropBehaviourRules(std::move(styleSheet), options.dropVml);
    styleSheet = DropStyleComments(std::move(styleSheet));
    // The white space or "}" before the selector is captured and put back, so the preceding rule
    // keeps its end.
    styleSheet = RegReplace(styleSheet, LR"(([\s\}])a:[a-zA-Z\,\.\s]+?\{[^\}]*?\})", L"$1");
    styleSheet = DropMsoDeclarations(std::move(styleSheet));
    styleSheet = RemoveMatches(styleSheet, LR"(page:Section[0-9]+;?)");
    styleSheet = LayOutRules(std::move(styleSheet));
    return result;
}

std::wstring StyleBlock(const std::wstring& styleText) { return L"<style>\r\n" + styleText + L"\r\n</style>"; }

}  // namespace pelmora
