#include "activex/core/regex/reg_exp.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

std::wstring PageRuleValue(const std::wstring& style, const std::wstring& property) {
    return RegSubMatch(style, LR"(@page\s[^\{]+?\{[^\}]*?)" + property + LR"(:([^;\}]+);[^\}]*?\})", 0);
}

}  // namespace

StyleText ReadStyleText(const std::wstring& head, const WordHtmlOptions& options, const WordHtmlDialectRules& rules) {
    const std::wstring officeBlocksGone = DropOfficeDocumentBlocks(head);

    StyleText result;
    std::wstring& s = result.text;
    s = RemoveMatches(GatherStyleElements(officeBlocksGone, StyleTagForm::Bare), LR"(</?style>)");

    result.pageSize = PageRuleValue(s, L"size");
    result.pageMargin = PageRuleValue(s, L"margin");
    if (rules.readsSingleMarginValues && result.pageMargin.empty()) {
        result.pageMargin = PageRuleValue(s, L"margin-top") + L" " + PageRuleValue(s, L"margin-right") + L" " +
                            PageRuleValue(s, L"margin-bottom") + L" " + PageRuleValue(s, L"margin-left");
    }

    s = DropBehaviourRules(std::move(s), options.dropVml);
    s = DropStyleComments(std::move(s));
    s = RegReplace(s, LR"(([\s\}])a:[a-zA-Z\,\.\s]+?\{[^\}]*?\})", L"$1");
    s = DropMsoDeclarations(std::move(s));
    s = RemoveMatches(s, LR"(page:Section[0-9]+;?)");
    s = LayOutRules(std::move(s));
    return result;
}

std::wstring StyleBlock(const std::wstring& styleText) { return L"<style>\r\n" + styleText + L"\r\n</style>"; }

}  // namespace pelmora
