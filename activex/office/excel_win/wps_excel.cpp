// The WPS spreadsheet converter: the workbook saved once as a web page, the wanted sheet pages
// read from the folder WPS writes beside it, each with the workbook's style sheet joined in.
#include <memory>
#include <optional>
#include <vector>

#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/office/excel/sheet_files.h"
#include "activex/office/excel_win/microsoft_excel.h"
#include "activex/office/excel_win/open_workbook.h"
#include "activex/office/excel_win/sheet_steps.h"
#include "activex/office/word_win/web_page_export.h"

namespace pelmora {

namespace {

constexpr int32_t kFormatWebPage = 44;

}  // namespace

bool WpsExcel::GetExcelWorkSheetName(const std::wstring& file, std::wstring& names) {
    return ReadWorksheetNames(L"ET.Application", file, names);
}

bool WpsExcel::Excel2HTML(const std::wstring& file, int16_t sheetIndex, const std::wstring& options,
                          std::wstring& style, std::wstring& body) {
    ProcessPendingMessages();
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    style.clear();
    body.clear();
    const std::wstring workFolder = thread.workFolder;

    OpenWorkbook book;
    if (!book.Open({L"ET.Application", true, true}, file)) return false;
    StepFailures& failures = book.failures();
    // Hiding that the application does not take does not stop the save.
    failures.Forget();

    std::vector<int32_t> sheets;
    if (sheetIndex != 0) {
        // A sheet that is not there would be read from a page WPS never wrote.
        book.Worksheet(sheetIndex);
        if (auto failure = failures.Take()) {
            thread.errorText = L"SetSheet:" + *failure;
            return false;
        }
        sheets.push_back(sheetIndex);
    } else {
        sheets =
            SheetsToConvert(0, book.WorksheetCount(), [&](int32_t i) { return book.HoldsData(book.Worksheet(i)); });
    }
    if (sheets.empty() && !failures.any()) return false;  // no sheet holds data; no error text

    // Pages of an earlier workbook must never be read as this one's.
    const std::wstring exportFile = WorkbookExportFileName(workFolder);
    DeleteEarlierExport(exportFile);
    failures.Attempt([&] { book.workbook().Call(L"SaveAs", {AutoVariant(exportFile), AutoVariant(kFormatWebPage)}); });
    ProcessPendingMessages();
    std::optional<std::wstring> saveFailure = failures.Take();
    if (!saveFailure && !FileExists(exportFile)) saveFailure = L"The web page was not written: " + exportFile;
    book.CloseAndQuit();
    failures.Forget();  // closing is no part of the conversion's result
    if (saveFailure) {
        thread.errorText = L"SaveAs:" + *saveFailure;
        return false;
    }

    SheetHtmlRequest request;
    request.doFlag = L"import";
    request.options = options;
    if (FolderExists(WorkbookPagesFolder(workFolder))) {
        const std::wstring styleSheetFile = WorkbookStyleSheetFile(workFolder);
        request.styleSheet = FileExists(styleSheetFile) ? ReadTextFile(styleSheetFile) : std::wstring();
        for (int32_t number : sheets) {
            request.html = ReadTextFile(WorkbookSheetPageFile(workFolder, number));
            AppendCleanSheet(failures, request, style, body);
        }
    } else {
        // WPS wrote the whole workbook as one page: that page is the result, whatever was asked.
        request.html = ReadTextFile(exportFile);
        AppendCleanSheet(failures, request, style, body);
    }
    if (auto failure = failures.Take()) {
        thread.errorText = L"ReadFile:" + *failure;
        return false;
    }
    return true;
}

std::unique_ptr<SpreadsheetConverter> CreateSpreadsheetConverter(const std::wstring& suite) {
    if (suite == L"wps") return std::make_unique<WpsExcel>();
    return std::make_unique<MicrosoftExcel>();
}

}  // namespace pelmora
