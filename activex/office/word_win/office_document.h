#pragma once
// An office application with one document open, as the converters drive it: created by ProgID,
// the document opened read-only, closed and the application quit on every path that made it.
#include <string>

#include "activex/office/automation_win/automation_object.h"
#include "activex/office/automation_win/step_failures.h"

namespace pelmora {

class OfficeDocument {
public:
    OfficeDocument() = default;
    // Closes without saving and quits when the owner returns early.
    ~OfficeDocument() { CloseAndQuit(); }
    OfficeDocument(const OfficeDocument&) = delete;
    OfficeDocument& operator=(const OfficeDocument&) = delete;

    // Creates the application and opens `file` (confirm-conversions left out, read-only), with
    // the check points "CreateObject:" and "Open:" written to the thread's error text. After a
    // failed open the document is closed and the application quit, both without arguments.
    bool Open(const wchar_t* progId, const std::wstring& file);

    // Close(0) on the document and Quit(0) on the application, then both released. Failures are
    // noted under the failure rule.
    void CloseAndQuit();

    StepFailures& failures() { return failures_; }
    const AutomationObject& application() const { return application_; }
    const AutomationObject& document() const { return document_; }

private:
    StepFailures failures_;
    AutomationObject application_;
    AutomationObject document_;
};

}  // namespace pelmora
