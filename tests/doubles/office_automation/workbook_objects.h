#pragma once
// The stand-in's spreadsheet programs, "Excel.Application" and "ET.Application", with only the
// members the spreadsheet converters call.
//
// Beside each workbook W the manifest "W.manifest" (see double_config.h: html, files, fail and
// blankpages act here too) describes its sheets, one line each, in workbook order:
//   sheet=Name|data|page.html   a worksheet with data; Publish (and the WPS save) writes page.html
//   sheet=Name|empty            a worksheet without data (a page with an empty table)
//   sheet=Name|chart            a chart sheet: counted in Sheets, absent from Worksheets
//   stylesheet=book.css         the WPS save writes it as "stylesheet.css" into the pages folder
//   pagesfolder=no              the WPS save writes the whole page only
// blankpages lists worksheet numbers whose copy brings nothing to the clipboard; html is the
// whole-workbook page of the WPS save; files go into every companion folder written (folder gives
// the suffix of a published sheet's companion folder, "_files" when left out).
#include <string>

#include "tests/doubles/office_automation/named_dispatch.h"

namespace office_double {

// A new spreadsheet application for "Excel.Application" or "ET.Application", or null for any
// other ProgID.
Microsoft::WRL::ComPtr<NamedDispatch> CreateSpreadsheetApplication(const std::wstring& progId);

}  // namespace office_double
