#pragma once
// The spreadsheet converters: Excel publishes one worksheet at a time, WPS saves the whole
// workbook once and its sheet pages are read from the folder beside it. Only Excel's converter
// makes sheet pictures, and its clean-up also serves a pasted selection.
#include <cstdint>
#include <string>

#include "activex/office/excel_win/spreadsheet_converter.h"

namespace pelmora {

class MicrosoftExcel final : public SpreadsheetConverter {
public:
    bool GetExcelWorkSheetName(const std::wstring& file, std::wstring& names) override;
    bool Excel2HTML(const std::wstring& file, int16_t sheetIndex, const std::wstring& options, std::wstring& style,
                    std::wstring& body) override;
    // One picture per worksheet with data (index 0) or of the chosen worksheet, each copied to
    // an emptied clipboard and saved; a sheet whose copy brings nothing gets no tag. False only
    // when Excel cannot be created, the workbook opened or the application hidden.
    bool Excel2Images(const std::wstring& file, int16_t sheetIndex, const std::wstring& options, std::wstring& body);
    // The clean-up of a published sheet ("import") or of a copied selection ("paste"); throws
    // what the clean-up throws.
    void OptimizeHTML(const std::wstring& doFlag, const std::wstring& html, const std::wstring& options,
                      std::wstring& style, std::wstring& body);
};

class WpsExcel final : public SpreadsheetConverter {
public:
    bool GetExcelWorkSheetName(const std::wstring& file, std::wstring& names) override;
    bool Excel2HTML(const std::wstring& file, int16_t sheetIndex, const std::wstring& options, std::wstring& style,
                    std::wstring& body) override;
};

}  // namespace pelmora
