/*
 * Builds the converters' file names and ids by joining text, without touching the disk. No
 * separator is put after the work folder, so it must already end in a backslash. The WPS style
 * sheet and page names both start from WorkbookPagesFolder, so a change there moves them together.
 */
#include "activex/office/excel/sheet_files.h"

#include "activex/core/general/padded_number.h"

namespace pelmora {

// The same folder and number give the same path on each run, so a caller must delete an earlier
// export before it trusts the file's presence.
std::wstring SheetExportFileName(const std::wstring& workFolder, int32_t sheetNumber) {
    return workFolder + L"Pelmora_Temp_Excel_Sheet" + std::to_wstring(sheetNumber) + L".html";
}

std::wstring SheetDivisionId(int32_t sheetNumber) { return L"Pelmora_Excel_Sheet_Div" + std::to_wstring(sheetNumber); }

std::wstring JoinSheetNames(const std::vector<std::wstring>& names) {
    std::wstring joined;
    for (const std::wstring& name : names) {
        if (!joined.empty()) joined += L"\r\n";
        joined += name;
    }
    return joined;
}

std::wstring WorkbookExportFileName(const std::wstring& workFolder) { return workFolder + L"Pelmora_Temp_ET.htm"; }

std::wstring WorkbookPagesFolder(const std::wstring& workFolder) { return workFolder + L"Pelmora_Temp_ET.files\\"; }

std::wstring WorkbookStyleSheetFile(const std::wstring& workFolder) {
    return WorkbookPagesFolder(workFolder) + L"stylesheet.css";
}

std::wstring WorkbookSheetPageFile(const std::wstring& workFolder, int32_t sheetNumber) {
    // Three digits is a minimum width: 1 gives sheet001.htm and 1234 gives sheet1234.htm.
    return WorkbookPagesFolder(workFolder) + L"sheet" + PadNumber(sheetNumber, 3, 0) + L".htm";
}

}  // namespace pelmora
