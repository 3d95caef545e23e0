#pragma once
// Spreadsheet HTML clean-up: a sheet that Excel published as a web page, a sheet page of a
// workbook that the WPS spreadsheet program saved, or the "HTML Format" text of a copied
// selection becomes a style block and a body fragment. The spreadsheet dialect of the Word
// clean-up: the same stages where the markup is the same, its own rules for cells and tables.
#include <functional>
#include <string>

#include "activex/office/wordhtml/word_html.h"

namespace pelmora {

struct SheetHtmlRequest {
    // "import" for a published sheet, "paste" for clipboard HTML; compared exactly.
    std::wstring doFlag;
    std::wstring html;
    // Option string such as "optimizemode:1;opt1table:1;opt1overflow:1".
    std::wstring options;
    // The workbook's shared style sheet that WPS writes beside its sheet pages; its rules come
    // before the page's own. Empty for Excel's pages and for pasted selections.
    std::wstring styleSheet;
    // Called at the start and before the body clean-up. May be empty.
    std::function<void()> pumpMessages;
};

// Runs the whole clean-up. `style` and `body` are cleared first and written as the pipeline
// reaches them (the style block before the body is worked on, the body at the end), so when a
// step throws they hold what had been produced before it; nothing is caught here.
void OptimizeSheetHtml(const SheetHtmlRequest& request, std::wstring& style, std::wstring& body);

WordHtmlResult OptimizeSheetHtml(const SheetHtmlRequest& request);

}  // namespace pelmora
