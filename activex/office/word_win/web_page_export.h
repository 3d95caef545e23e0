#pragma once
// The export of a document as a web page, shared by the Word and the WPS converter; its web
// options and its clean-up of earlier exports serve the spreadsheet converters too.
#include <string>

#include "activex/office/automation_win/automation_object.h"
#include "activex/office/automation_win/step_failures.h"

namespace pelmora {

struct WebPageExport {
    const wchar_t* progId;  // "Word.Application" or "WPS.Application"
    bool setWebOptions;     // Word takes the document's web options first; WPS has none to set
};

// Word2HTML of either converter. An earlier export and its companion folder are deleted first,
// so a failed export is reported ("SaveAs:") and never answered with an old file.
bool ExportWebPage(const WebPageExport& how, const std::wstring& file, std::wstring& html);

// The web options of a document or workbook before it is saved as a web page: PNG pictures, CSS,
// no VML, long file names, the pictures in a folder. Each failing step is noted in `failures`.
void SetWebOptions(StepFailures& failures, const AutomationObject& documentOrWorkbook);

// The companion folders that the applications give the export's pictures, for clean-up.
void DeleteEarlierExport(const std::wstring& exportFile);

}  // namespace pelmora
