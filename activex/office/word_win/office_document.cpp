/*
 * Drives one application and its document through recorded steps, turning a failure into tagged
 * error text at two check points, after creation and after opening, and releasing both objects
 * when either fails.
 */
#include "activex/office/word_win/office_document.h"

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"

namespace pelmora {

bool OfficeDocument::Open(const wchar_t* progId, const std::wstring& file) {
    // Clears what an earlier use left behind, or the first check below would report it as a failed
    // creation.
    failures_.Forget();
    application_ = failures_.Attempt([&] { return AutomationObject::Create(progId); });
    ProcessPendingMessages();
    if (auto failure = failures_.Take()) {
        CurrentThreadState().errorText = L"CreateObject:" + *failure;
        application_.Release();
        return false;
    }
    const AutomationObject documents = failures_.Attempt([&] { return application_.GetObject(L"Documents"); });
    document_ = failures_.Attempt([&] {
        return documents.GetObject(L"Open", {AutoVariant(file), AutoVariant::Missing(), AutoVariant(true)});
    });
    ProcessPendingMessages();
    if (auto failure = failures_.Take()) {
        CurrentThreadState().errorText = L"Open:" + *failure;
        // A separate recorder keeps failures of this tidying, such as closing a document that
        // never opened, out of failures().
        StepFailures ignored;
        ignored.Attempt([&] { document_.Call(L"Close"); });
        ignored.Attempt([&] { application_.Call(L"Quit"); });
        document_.Release();
        application_.Release();
        return false;
    }
    return true;
}

void OfficeDocument::CloseAndQuit() {
    if (document_) failures_.Attempt([&] { document_.Call(L"Close", {AutoVariant(0)}); });
    if (application_) failures_.Attempt([&] { application_.Call(L"Quit", {AutoVariant(0)}); });
    // Once released, both objects test false, so the destructor's later call does nothing.
    document_.Release();
    application_.Release();
}

}  // namespace pelmora
