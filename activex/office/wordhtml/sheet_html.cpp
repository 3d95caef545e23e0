// The spreadsheet clean-up in the order its stages run: head to style block, body cut out and
// freed of Office markup, then formatted or plain mode, then the optional inlining of the styles.
#include "activex/office/wordhtml/sheet_html.h"

#include "activex/core/css/merge_css.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/word_html_options.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

std::wstring SheetStyleText(const std::wstring& head, const std::wstring& styleSheet, const WordHtmlOptions& options) {
    std::wstring style = GatherStyleElements(DropOfficeDocumentBlocks(head), StyleTagForm::WithAttributes);
    style = RemoveMatches(style, LR"(</?style.*?>)");
    // WPS keeps the workbook's rules in a style sheet of their own; the page's rules refine them.
    if (!styleSheet.empty()) style = styleSheet + L"\r\n" + style;
    style = DropBehaviourRules(std::move(style), options.dropVml);
    style = DropStyleComments(std::move(style));
    // Quoted values first: they may hold the ";" and "}" that end an unquoted one.
    style = RegReplaceAll(style, LR"((\{[^\}]*?)(mso-[\w\-]+:"[^\}\n]+?";?)+([^}]*?\}))", L"$1$3");
    style = DropMsoDeclarations(std::move(style));
    return LayOutRules(std::move(style));
}

// Excel's cell and table attributes for numbers and text, and its publishing mark.
std::wstring CleanSheetBody(std::wstring body, bool pasting) {
    body = RemoveMatches(body, LR"(<!--\[if mso[^>]*?>[\s\S]*?<!\[endif\]-->)");
    body = RemoveMatches(body, LR"(<!--[^>]*?-->)");
    body = RegReplace(body, LR"((<td\s[^>]*?)\sx:num="[0-9\.]+?"([^>]*?>))", L"$1$2");
    body = RegReplace(body, LR"((<td\s[^>]*?)\sx:num>)", L"$1>");
    body = RegReplace(body, LR"((<table(?=\s)[^>]*?)\sx:str([^>]*?>))", L"$1$2");
    body = RegReplace(body, LR"((<div(?=\s)[^>]*?)\sx:publishsource="Excel"([^>]*?>))", L"$1$2");
    if (pasting) body = ReplacePastedShapes(std::move(body));
    return body;
}

std::wstring FormattedSheetBody(std::wstring body, std::wstring& style, const WordHtmlOptions& options) {
    if (options.dropVml) {
        body = KeepPictureFallbacks(std::move(body));
        body = RemoveMatches(body, LR"(</?[vox]:[a-z]+[^>]*?>)");
    } else {
        body = DropPictureFallbacks(std::move(body));
    }
    if (options.dropBlankBlocks) {
        // Rows of cells that hold nothing but white space, the ideographic space included.
        body = RemoveMatches(body, LR"(<tr\s[^>]*?>\s*?(<td[^>]*?>[\s\u3000]*?</td>\s*?)+?</tr>)");
    }
    if (options.showTableBorders) {
        style = RegReplace(style, LR"((\std\s*\{[^\}]*?)border\s*:\s*none([^\}]*?\}))", L"$1$2");
        body = RegReplace(body, LR"((<table(?=\s)[^>]*?)\sborder=0([^>]*?>))", L"$1 border=1$2");
    }
    if (options.scrollingBody) body = L"<div style=\"width:100%;overflow:auto;\">\r\n" + body + L"\r\n</div>";
    return DropOfficeAttributes(std::move(body));
}

std::wstring PlainSheetBody(std::wstring body, const WordHtmlOptions& options) {
    body = KeepPictureFallbacks(std::move(body));
    std::wstring words = L"table|tr|td|th|/table|/tr|/td|/th";
    if (options.keepImages) words += L"|img";
    body = KeepOnlyTags(body, words);
    if (options.dropEmptyRows) body = RemoveMatches(body, LR"(<tr\s[^>]*?>\s*?(<td[^>]*?></td>\s*?)+?</tr>)");
    body = DropPlainAttributes(std::move(body));
    if (options.borderedTables) {
        body = RegReplace(body, LR"(<table([^>]*?)\sborder=0([^>]*?)>)",
                          LR"(<table$1 border=1 style="border-collapse:collapse;"$2>)");
    }
    return TightenTagBlanks(std::move(body));
}

}  // namespace

void OptimizeSheetHtml(const SheetHtmlRequest& request, std::wstring& style, std::wstring& body) {
    if (request.pumpMessages) request.pumpMessages();
    // Split before clearing, so outputs that share storage with the input cannot empty it.
    const PageParts parts = SplitAtHeadEnd(request.html);
    style.clear();
    body.clear();

    const WordHtmlOptions options = ReadWordHtmlOptions(request.options);
    const bool pasting = request.doFlag == L"paste";

    style = StyleBlock(SheetStyleText(parts.head, request.styleSheet, options));

    std::wstring bodyText = CutBodyElement(parts.body);
    if (request.pumpMessages) request.pumpMessages();
    bodyText = CleanSheetBody(std::move(bodyText), pasting);
    if (options.formatted) {
        bodyText = FormattedSheetBody(std::move(bodyText), style, options);
    } else {
        style.clear();
        bodyText = PlainSheetBody(std::move(bodyText), options);
    }

    body = std::move(bodyText);
    if (options.inlineStyles && options.formatted) {
        body = MergeCssQuick(body, style);
        style.clear();
    }
}

WordHtmlResult OptimizeSheetHtml(const SheetHtmlRequest& request) {
    WordHtmlResult result;
    OptimizeSheetHtml(request, result.style, result.body);
    return result;
}

}  // namespace pelmora
