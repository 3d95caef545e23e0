#pragma once
// Steps the Excel and the WPS spreadsheet converter share.
#include <string>

#include "activex/office/automation_win/step_failures.h"
#include "activex/office/wordhtml/sheet_html.h"

namespace pelmora {

// GetExcelWorkSheetName of either suite: the same steps with another application.
bool ReadWorksheetNames(const wchar_t* progId, const std::wstring& file, std::wstring& names);

// The clean-up of one sheet page, its style and body appended to `style` and `body`. A failure of
// the clean-up ends it early and is noted for the converter's next check point.
void AppendCleanSheet(StepFailures& failures, SheetHtmlRequest request, std::wstring& style, std::wstring& body);

}  // namespace pelmora
