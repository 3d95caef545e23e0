#pragma once
// A spreadsheet application with one workbook open, as the converters drive it: created by
// ProgID, the workbook opened read-only and hidden, closed and the application quit on every
// path that made them.
#include <string>

#include "activex/office/automation_win/automation_object.h"
#include "activex/office/automation_win/step_failures.h"

namespace pelmora {

struct WorkbookOpening {
    const wchar_t* progId;  // "Excel.Application" or "ET.Application"
    bool quietAlerts;       // DisplayAlerts false before the workbook opens (with a message pump)
    bool updateLinks;       // update-links 1 passed to Open, otherwise left out
};

class OpenWorkbook {
public:
    OpenWorkbook() = default;
    ~OpenWorkbook() { CloseAndQuit(); }
    OpenWorkbook(const OpenWorkbook&) = delete;
    OpenWorkbook& operator=(const OpenWorkbook&) = delete;

    // Creates the application and opens `file`, with the check points "CreateObject:" and
    // "Open:" written to the thread's error text; then hides the application (a failure there
    // is left for the caller's next check point).
    bool Open(const WorkbookOpening& how, const std::wstring& file);

    // The number of worksheets, chart sheets not counted (0 when it cannot be read; noted).
    int32_t WorksheetCount();
    // The worksheet at a 1-based position among the worksheets (noted failure: no object).
    AutomationObject Worksheet(int32_t position);
    // CountA of the worksheet's used range above 0; a test that fails counts as data (noted).
    bool HoldsData(const AutomationObject& worksheet);

    // Close and Quit without arguments, then both released. Failures are noted.
    void CloseAndQuit();

    StepFailures& failures() { return failures_; }
    const AutomationObject& application() const { return application_; }
    const AutomationObject& workbook() const { return workbook_; }

private:
    StepFailures failures_;
    AutomationObject application_;
    AutomationObject workbook_;
};

}  // namespace pelmora
