#pragma once
// Names of the files the spreadsheet converters write into the work folder and read back, and
// the sheet lists they walk: the pure-text half of the Excel and WPS spreadsheet converters.
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

// Excel publishes each sheet on its own: workFolder + "Pelmora_Temp_Excel_Sheet" + the sheet
// number in plain decimal + ".html". Its pictures go into a companion folder beside it.
std::wstring SheetExportFileName(const std::wstring& workFolder, int32_t sheetNumber);

// The division identifier a published sheet is given: "Pelmora_Excel_Sheet_Div" + number.
std::wstring SheetDivisionId(int32_t sheetNumber);

// The worksheet names one a line: joined by CR LF, nothing before the first or after the last.
std::wstring JoinSheetNames(const std::vector<std::wstring>& names);

// WPS saves the whole workbook as one web page: workFolder + "Pelmora_Temp_ET.htm".
std::wstring WorkbookExportFileName(const std::wstring& workFolder);
// The folder WPS writes beside it, with the style sheet and one page per sheet; ends in "\".
std::wstring WorkbookPagesFolder(const std::wstring& workFolder);
// "stylesheet.css" in that folder.
std::wstring WorkbookStyleSheetFile(const std::wstring& workFolder);
// "sheet" + the sheet number zero-padded to three digits + ".htm" in that folder.
std::wstring WorkbookSheetPageFile(const std::wstring& workFolder, int32_t sheetNumber);

// The sheets a conversion takes, in order. `sheetIndex` 0 asks for every worksheet that holds
// data (`holdsData(i)` for i from 1 to `worksheetCount`); any other index is taken as asked,
// untested.
template <typename HoldsData>
std::vector<int32_t> SheetsToConvert(int32_t sheetIndex, int32_t worksheetCount, HoldsData holdsData) {
    if (sheetIndex != 0) return {sheetIndex};
    std::vector<int32_t> sheets;
    for (int32_t i = 1; i <= worksheetCount; ++i) {
        if (holdsData(i)) sheets.push_back(i);
    }
    return sheets;
}

}  // namespace pelmora
