#pragma once
// The spreadsheet converters that turn a workbook into sheet names or HTML. The Excel and the
// WPS converter stand in for each other: the editor picks one by suite and calls the same two
// members with the same arguments.
#include <cstdint>
#include <memory>
#include <string>

namespace pelmora {

class SpreadsheetConverter {
public:
    virtual ~SpreadsheetConverter() = default;
    // The worksheet names joined by CR LF. False with the thread's error text ("CreateObject:",
    // "Open:" + description).
    virtual bool GetExcelWorkSheetName(const std::wstring& file, std::wstring& names) = 0;
    // One worksheet (1-based among the worksheets) or, for index 0, every worksheet with data,
    // cleaned into a style block and a body. False with the thread's error text.
    virtual bool Excel2HTML(const std::wstring& file, int16_t sheetIndex, const std::wstring& options,
                            std::wstring& style, std::wstring& body) = 0;
};

// "wps" gives the WPS spreadsheet converter, any other suite name Excel's.
std::unique_ptr<SpreadsheetConverter> CreateSpreadsheetConverter(const std::wstring& suite);

}  // namespace pelmora
