// Spreadsheet import methods: ImportExcelSheet, PasteExcel and the question GetExcelWorkSheetName.
#include <string>

#include "activex/core/general/editor_rules.h"
#include "activex/core/general/extensions.h"
#include "activex/core/general/option_string.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/editor_win/editor_object.h"
#include "activex/editor_win/editor_producing.h"
#include "activex/office/excel_win/microsoft_excel.h"
#include "common/win/win_text.h"

namespace pelmora {

namespace {

// Imports workbooks from a file or the clipboard into Body and starts the upload, and answers a
// workbook's sheet names. The two producing methods call BeginProducing before anything can fail,
// so a refusal is reported on a cleared error text. Sheet names come straight back to the caller
// and start no upload.
const wchar_t kWorkbookExtensions[] = L"xls|xlsx|et";

// Which suites convert a workbook, in the order they are tried: "api" 1 Excel only, 2 WPS only,
// 0 both, the one that wrote the file's kind first.
std::vector<std::wstring> WorkbookSuites(const std::wstring& api, const std::wstring& file) {
    // With "api" 0 an "et" file goes to "wps" first, an "xls" file to "excel" first.
    return SuiteOrder(api, GetExtension(file), L"et", L"excel", L"wps");
}

}  // namespace

STDMETHODIMP EditorObject::ImportExcelSheet(BSTR s_File, short n_SheetIndex, BSTR s_Opt) {
    return PageCall([&]() -> HRESULT {
        const std::wstring file = FromBstr(s_File);
        const std::wstring options = FromBstr(s_Opt);
        const std::wstring mode = GetOption(options, L"mode", L"");
        const std::wstring api = GetOption(options, L"api", L"");
        BeginProducing();
        if (RefusedFile(file, kWorkbookExtensions)) return S_OK;

        // Only "img" gives pictures; an empty or unknown mode falls through to HTML, whereas
        // ImportWord needs "html" spelled out.
        if (mode == L"img") {
            state_.style.clear();
            UploadPictures(*this, [&](std::wstring& body) {
                return MicrosoftExcel().Excel2Images(file, n_SheetIndex, options, body);
            });
            return S_OK;
        }
        UploadFirstConverted(*this, WorkbookSuites(api, file), L"excel",
                             [&](const std::wstring& suite, std::wstring& style, std::wstring& body) {
                                 return CreateSpreadsheetConverter(suite)->Excel2HTML(file, n_SheetIndex, options,
                                                                                      style, body);
                             });
        return S_OK;
    });
}

STDMETHODIMP EditorObject::PasteExcel(BSTR s_Opt) {
    return PageCall([&]() -> HRESULT {
        const std::wstring options = FromBstr(s_Opt);
        BeginProducing();
        UploadPaste(*this, options, MicrosoftExcel());
        return S_OK;
    });
}

STDMETHODIMP EditorObject::GetExcelWorkSheetName(BSTR s_File, BSTR* result) {
    // Set before PageCall, so a refused page gets a null answer and not an uninitialised pointer.
    if (result) *result = nullptr;
    return PageCall([&]() -> HRESULT {
        const std::wstring file = FromBstr(s_File);
        std::wstring names;
        // BeginProducing is not called: asking for names must not end an upload in progress.
        if (!RefusedFile(file, kWorkbookExtensions)) {
            // Always as for "api" 0: the suite that wrote the file's kind is asked first.
            for (const std::wstring& suite : WorkbookSuites(L"0", file)) {
                if (CreateSpreadsheetConverter(suite)->GetExcelWorkSheetName(file, names)) break;
                // A suite that failed may have written some names; the next one starts from an
                // empty text.
                names.clear();
            }
        }
        return ReturnText(names, result);
    });
}

}  // namespace pelmora
