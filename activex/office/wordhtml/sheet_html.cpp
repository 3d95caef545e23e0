// The spreadsheet clean-up in the order its stages run: head to style block, body cut out and
// freed of Office markup, then formatted or plain mode, then the optional inlining of the styles.
#include "activex/office/wordhtml/sheet_html.h"

#include "activex/core/css/merge_css.h"
#include "activex/office/wordhtml/attribute_cuts.h"
#include "activex/office/wordhtml/blank_rows.h"
#include "activex/office/wordhtml/declaration_steps.h"
#include "activex/office/wordhtml/delimited_blocks.h"
#include "activex/office/wordhtml/markup_stages.h"
#include "activex/office/wordhtml/office_namespace_tags.h"
#include "activex/office/wordhtml/pasted_fallbacks.h"
#include "activex/office/wordhtml/simple_comments.h"
#include "activex/office/wordhtml/style_rule_removals.h"
#include "activex/office/wordhtml/word_html_options.h"
#include "activex/office/wordhtml/word_html_steps.h"

namespace pelmora {

namespace {

// What Excel writes for browsers other than itself, "<!--[if !excel]>...<![endif]-->": filler
// (blanks, ideographic spaces) that places the table on a page and means nothing in the editor.
const BlockMarkers kNotExcelBlocks{L"<!--[if !excel]>", OpeningRest::None, L"", L"<![endif]-->", 0};

std::wstring SheetStyleText(const std::wstring& head, const std::wstring& styleSheet, const WordHtmlOptions& options) {
    std::wstring style =
        RemoveStyleTags(GatherStyleElements(DropOfficeDocumentBlocks(head), StyleTagForm::WithAttributes));
    // WPS keeps the workbook's rules in a style sheet of their own; the page's rules refine them.
    if (!styleSheet.empty()) style = styleSheet + L"\r\n" + style;
    style = DropBehaviourRules(std::move(style), options.dropVml);
    style = DropStyleComments(std::move(style));
    // Quoted values first: they may hold the ";" and "}" that end an unquoted one.
    style = RemoveMsoDeclarationRuns(style, ValueForm::Quoted);
    style = DropMsoDeclarations(std::move(style));
    return LayOutRules(std::move(style));
}

// Excel's cell and table attributes for numbers and text, and its publishing mark.
std::wstring CleanSheetBody(std::wstring body, bool pasting) {
    body = DropConditionalOfficeComments(body);
    body = RemoveSimpleComments(body);
    body = RemoveCellNumberValues(std::move(body));
    body = RemoveCellNumberMarks(std::move(body));
    body = RemoveTableTextMarks(std::move(body));
    body = RemovePublishingMarks(std::move(body));
    if (pasting) {
        // Before the shapes go: the pictures of the shapes that will go come from their fallbacks.
        body = KeepFallbacksOfPastedShapes(body);
        body = ReplacePastedShapes(std::move(body));
    }
    return body;
}

std::wstring FormattedSheetBody(std::wstring body, std::wstring& style, const WordHtmlOptions& options) {
    if (options.dropVml) {
        body = KeepPictureFallbacks(std::move(body));
        body = RemoveOfficeNamespaceTags(body);
    } else {
        body = DropPictureFallbacks(std::move(body));
    }
    // Rows of cells that hold nothing but white space, the ideographic space included.
    if (options.dropBlankBlocks) body = RemoveBlankRows(body, BlankCells::WhiteSpace);
    if (options.showTableBorders) {
        style = RemoveCellBorderNone(style);
        body = GiveTablesABorder(std::move(body));
    }
    if (options.scrollingBody) body = L"<div style=\"width:100%;overflow:auto;\">\r\n" + body + L"\r\n</div>";
    return DropOfficeAttributes(std::move(body));
}

std::wstring PlainSheetBody(std::wstring body, const WordHtmlOptions& options) {
    body = KeepPictureFallbacks(std::move(body));
    body = RemoveBlocks(body, kNotExcelBlocks);
    // Line breaks inside cells are the cells' content.
    std::wstring words = L"table|tr|td|th|/table|/tr|/td|/th|br";
    if (options.keepImages) words += L"|img";
    body = KeepOnlyTags(body, words);
    if (options.dropEmptyRows) body = RemoveBlankRows(body, BlankCells::Empty);
    body = DropPlainAttributes(std::move(body));
    if (options.borderedTables) body = GiveTablesACollapsedBorder(std::move(body));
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
