#include "activex/office/word_win/office_document.h"

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"

namespace pelmora {

bool OfficeDocument::Open(const wchar_t* progId, const std::wstring& file) {
    failures_.Forget();
    application_ = AutomationObject::Create(progId, failures_);
    ProcessPendingMessages();
    if (auto failure = failures_.Take()) {
        CurrentThreadState().errorText = L"CreateObject:" + *failure;
        application_.Release();
        return false;
    }
    AutomationObject documents = application_.GetObject(failures_, L"Documents");
    document_ = documents.GetObject(failures_, L"Open", {AutoVariant(file), AutoVariant::Missing(), AutoVariant(true)});
    ProcessPendingMessages();
    if (auto failure = failures_.Take()) {
        CurrentThreadState().errorText = L"Open:" + *failure;
        StepFailures ignored;
        document_.Call(ignored, L"Close");
        application_.Call(ignored, L"Quit");
        document_.Release();
        application_.Release();
        return false;
    }
    return true;
}

void OfficeDocument::CloseAndQuit() {
    if (document_) document_.Call(failures_, L"Close", {AutoVariant(0)});
    if (application_) application_.Call(failures_, L"Quit", {AutoVariant(0)});
    document_.Release();
    application_.Release();
}

}  // namespace pelmora
