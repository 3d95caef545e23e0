/*
 * Drives one workbook through Automation: creates the application, opens the file in it, answers
 * questions about its worksheets and shuts both down. Each call runs inside failures_.Attempt, so
 * an error is noted instead of thrown. Open takes the notes at two check points and turns them
 * into the thread's error text. Everything noted later stays in failures_ until the caller takes
 * it. The worksheet methods count on an Open that returned true.
 */
#include "activex/office/excel_win/open_workbook.h"

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"

namespace pelmora {

bool OpenWorkbook::Open(const WorkbookOpening& how, const std::wstring& file) {
    failures_.Forget();
    application_ = failures_.Attempt([&] { return AutomationObject::Create(how.progId); });
    if (how.quietAlerts) {
        failures_.Attempt([&] { application_.Put(L"DisplayAlerts", AutoVariant(false)); });
        ProcessPendingMessages();
    }
    if (auto failure = failures_.Take()) {
        CurrentThreadState().errorText = L"CreateObject:" + *failure;
        // Failures of the clean-up go to a separate object, so they never show up at the caller's
        // next check point.
        StepFailures ignored;
        // An application that was made but refused the setting is not left running.
        if (application_) ignored.Attempt([&] { application_.Call(L"Quit"); });
        application_.Release();
        return false;
    }
    const AutomationObject workbooks = failures_.Attempt([&] { return application_.GetObject(L"Workbooks"); });
    workbook_ = failures_.Attempt([&] {
        // The arguments are positional: Missing() holds the second place so that true still lands
        // in the third, which is read-only.
        return workbooks.GetObject(
            L"Open", {AutoVariant(file), how.updateLinks ? AutoVariant(1) : AutoVariant::Missing(), AutoVariant(true)});
    });
    if (how.quietAlerts) ProcessPendingMessages();
    if (auto failure = failures_.Take()) {
        CurrentThreadState().errorText = L"Open:" + *failure;
        StepFailures ignored;
        ignored.Attempt([&] { application_.Call(L"Quit"); });
        workbook_.Release();
        application_.Release();
        return false;
    }
    failures_.Attempt([&] { application_.Put(L"Visible", AutoVariant(false)); });
    return true;
}

int32_t OpenWorkbook::WorksheetCount() {
    return failures_.Attempt([&] { return workbook_.GetObject(L"Worksheets").GetLong(L"Count"); }, 0);
}

AutomationObject OpenWorkbook::Worksheet(int32_t position) {
    return failures_.Attempt([&] { return workbook_.GetObject(L"Worksheets", {AutoVariant(position)}); });
}

bool OpenWorkbook::HoldsData(const AutomationObject& worksheet) {
    return failures_.Attempt(
        [&] {
            const AutomationObject range = worksheet.GetObject(L"UsedRange");
            const AutoVariant count =
                application_.GetObject(L"WorksheetFunction").Get(L"CountA", {AutoVariant::Object(range.get())});
            // CountA counts non-empty cells, so a sheet with nothing but drawings or formatting
            // gives 0 and is taken as empty.
            return count.Long() > 0;
        },
        true);
}

void OpenWorkbook::CloseAndQuit() {
    // The tests on both objects let the destructor run this again after an explicit call, or after
    // a failed Open.
    if (workbook_) failures_.Attempt([&] { workbook_.Call(L"Close"); });
    if (application_) failures_.Attempt([&] { application_.Call(L"Quit"); });
    workbook_.Release();
    application_.Release();
}

}  // namespace pelmora
