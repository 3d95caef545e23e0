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

std::wstring SheetStyleText(const std::wstring& head, const std::wstring& styleSheet, const WordHtmlOptions& o) {
    std::wstring s = RemoveStyleTags(GatherStyleElements(DropOfficeDocumentBlocks(head), StyleTagForm::WithAttributes));
    // WPS keeps the workbook's rules in a style sheet of their own; the page's rules refine them.
    if (!styleSheet.empty()) s = styleSheet + L"\r\n" + s;
    s = DropBehaviourRules(std::move(s), o.opt1vml);
    s = DropStyleComments(std::move(s));
    // Quoted values first: they may hold the ";" and "}" that end an unquoted one.
    s = RemoveMsoDeclarationRuns(s, ValueForm::Quoted);
    s = DropMsoDeclarations(std::move(s));
    return LayOutRules(std::move(s));
}

// Excel's cell and table attributes for numbers and text, and its publishing mark.
std::wstring CleanSheetBody(std::wstring b, bool pasting) {
    b = DropConditionalOfficeComments(b);
    b = RemoveSimpleComments(b);
    b = RemoveCellNumberValues(std::move(b));
    b = RemoveCellNumberMarks(std::move(b));
    b = RemoveTableTextMarks(std::move(b));
    b = RemovePublishingMarks(std::move(b));
    if (pasting) {
        // Before the shapes go: the pictures of the shapes that will go come from their fallbacks.
        b = KeepFallbacksOfPastedShapes(b);
        b = ReplacePastedShapes(std::move(b));
    }
    return b;
}

std::wstring FormattedSheetBody(std::wstring b, std::wstring& style, const WordHtmlOptions& o) {
    if (o.opt1vml) {
        b = KeepPictureFallbacks(std::move(b));
        b = RemoveOfficeNamespaceTags(b);
    } else {
        b = DropPictureFallbacks(std::move(b));
    }
    // Rows of cells that hold nothing but white space, the ideographic space included.
    if (o.opt1space) b = RemoveBlankRows(b, BlankCells::WhiteSpace);
    if (o.opt1table) {
        style = RemoveCellBorderNone(style);
        b = GiveTablesABorder(std::move(b));
    }
    if (o.opt1overflow) b = L"<div style=\"width:100%;overflow:auto;\">\r\n" + b + L"\r\n</div>";
    return DropOfficeAttributes(std::move(b));
}

std::wstring PlainSheetBody(std::wstring b, const WordHtmlOptions& o) {
    b = KeepPictureFallbacks(std::move(b));
    b = RemoveBlocks(b, kNotExcelBlocks);
    // Line breaks inside cells are the cells' content.
    std::wstring words = L"table|tr|td|th|/table|/tr|/td|/th|br";
    if (o.opt2image) words += L"|img";
    b = KeepOnlyTags(b, words);
    if (o.opt2space) b = RemoveBlankRows(b, BlankCells::Empty);
    b = DropPlainAttributes(std::move(b));
    if (o.opt2table) b = GiveTablesACollapsedBorder(std::move(b));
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
    if (options.opt1css && options.formatted) {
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
