// The spreadsheet clean-up in the order its stages run: head to style block, body cut out and
// freed of Office markup, then formatted or plain mode, then the optional inlining of the styles.
#include "activex/office/wordhtml/sheet_html.h"

#include "activex/core/css/merge_css.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/word_html_options.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

std::wstring SheetStyleText(const std::wstring& head, const std::wstring& styleSheet, const WordHtmlOptions& o) {
    std::wstring s = GatherStyleElements(DropOfficeDocumentBlocks(head), StyleTagForm::WithAttributes);
    s = RemoveMatches(s, LR"(</?style.*?>)");
    // WPS keeps the workbook's rules in a style sheet of their own; the page's rules refine them.
    if (!styleSheet.empty()) s = styleSheet + L"\r\n" + s;
    s = DropBehaviourRules(std::move(s), o.dropVml);
    s = DropStyleComments(std::move(s));
    // Quoted values first: they may hold the ";" and "}" that end an unquoted one.
    s = RegReplaceAll(s, LR"((\{[^\}]*?)(mso-[\w\-]+:"[^\}\n]+?";?)+([^}]*?\}))", L"$1$3");
    s = DropMsoDeclarations(std::move(s));
    return LayOutRules(std::move(s));
}

// Excel's cell and table attributes for numbers and text, and its publishing mark.
std::wstring CleanSheetBody(std::wstring b, bool pasting) {
    b = RemoveMatches(b, LR"(<!--\[if mso[^>]*?>[\s\S]*?<!\[endif\]-->)");
    b = RemoveMatches(b, LR"(<!--[^>]*?-->)");
    b = RegReplace(b, LR"((<td\s[^>]*?)\sx:num="[0-9\.]+?"([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<td\s[^>]*?)\sx:num>)", L"$1>");
    b = RegReplace(b, LR"((<table(?=\s)[^>]*?)\sx:str([^>]*?>))", L"$1$2");
    b = RegReplace(b, LR"((<div(?=\s)[^>]*?)\sx:publishsource="Excel"([^>]*?>))", L"$1$2");
    if (pasting) b = ReplacePastedShapes(std::move(b));
    return b;
}

std::wstring FormattedSheetBody(std::wstring b, std::wstring& style, const WordHtmlOptions& o) {
    if (o.dropVml) {
        b = KeepPictureFallbacks(std::move(b));
        b = RemoveMatches(b, LR"(</?[vox]:[a-z]+[^>]*?>)");
    } else {
        b = DropPictureFallbacks(std::move(b));
    }
    if (o.dropBlankBlocks) {
        // Rows of cells that hold nothing but white space, the ideographic space included.
        b = RemoveMatches(b, LR"(<tr\s[^>]*?>\s*?(<td[^>]*?>[\s\u3000]*?</td>\s*?)+?</tr>)");
    }
    if (o.showTableBorders) {
        style = RegReplace(style, LR"((\std\s*\{[^\}]*?)border\s*:\s*none([^\}]*?\}))", L"$1$2");
        b = RegReplace(b, LR"((<table(?=\s)[^>]*?)\sborder=0([^>]*?>))", L"$1 border=1$2");
    }
    if (o.scrollingBody) b = L"<div style=\"width:100%;overflow:auto;\">\r\n" + b + L"\r\n</div>";
    return DropOfficeAttributes(std::move(b));
}

std::wstring PlainSheetBody(std::wstring b, const WordHtmlOptions& o) {
    b = KeepPictureFallbacks(std::move(b));
    std::wstring words = L"table|tr|td|th|/table|/tr|/td|/th";
    if (o.keepImages) words += L"|img";
    b = KeepOnlyTags(b, words);
    if (o.dropEmptyRows) b = RemoveMatches(b, LR"(<tr\s[^>]*?>\s*?(<td[^>]*?></td>\s*?)+?</tr>)");
    b = DropPlainAttributes(std::move(b));
    if (o.borderedTables) {
        b = RegReplace(b, LR"(<table([^>]*?)\sborder=0([^>]*?)>)",
                       LR"(<table$1 border=1 style="border-collapse:collapse;"$2>)");
    }
    return TightenTagBlanks(std::move(b));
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

    std::wstring b = CutBodyElement(parts.body);
    if (request.pumpMessages) request.pumpMessages();
    b = CleanSheetBody(std::move(b), pasting);
    if (options.formatted) {
        b = FormattedSheetBody(std::move(b), style, options);
    } else {
        style.clear();
        b = PlainSheetBody(std::move(b), options);
    }

    body = std::move(b);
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
