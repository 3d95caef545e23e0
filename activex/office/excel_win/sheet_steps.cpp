/*
 * Holds two steps that the converters have in common: listing the worksheet names of a file, and
 * cleaning one sheet page into growing style and body texts. The listing opens and closes its own
 * workbook, while the clean-up works on text alone and reports through the caller's StepFailures.
 */
#include "activex/office/excel_win/sheet_steps.h"

#include <vector>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/office/excel/sheet_files.h"
#include "activex/office/excel_win/open_workbook.h"

namespace pelmora {

bool ReadWorksheetNames(const wchar_t* progId, const std::wstring& file, std::wstring& names) {
    ProcessPendingMessages();
    CurrentThreadState().errorText.clear();
    names.clear();
    OpenWorkbook book;
    if (!book.Open({progId, false, false}, file)) return false;
    StepFailures& failures = book.failures();
    // Worksheets only: a chart sheet has no place among them and no name to list here.
    std::vector<std::wstring> list;
    const int32_t count = book.WorksheetCount();
    for (int32_t i = 1; i <= count; ++i) {
        // A name that cannot be read becomes an empty entry, so later names keep their place in
        // the list.
        list.push_back(failures.Attempt([&] { return book.Worksheet(i).Get(L"Name").Text(); }, std::wstring()));
    }
    book.CloseAndQuit();
    names = JoinSheetNames(list);
    return true;
}

void AppendCleanSheet(StepFailures& failures, SheetHtmlRequest request, std::wstring& style, std::wstring& body) {
    request.pumpMessages = [] { ProcessPendingMessages(); };
    std::wstring sheetStyle, sheetBody;
    try {
        OptimizeSheetHtml(request, sheetStyle, sheetBody);
    } catch (const std::exception& failure) {
        failures.Note(WinError(E_FAIL, failure.what()));
    }
    // This also runs after a caught exception, so whatever the clean-up had stored before it
    // failed is still appended.
    style += sheetStyle;
    body += sheetBody;
}

}  // namespace pelmora
