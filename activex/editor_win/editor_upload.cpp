// Local-file upload of the references in a produced body, and the results the page polls.
#include "activex/core/general/editor_rules.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/upload_win/upload_session.h"
#include "activex/editor_win/editor_object.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

void ApplySettings(UploadEngine& engine, const EditorState& state) {
    UploadSettings& settings = engine.Settings();
    settings.sendUrl = state.sendUrl;
    settings.charset = state.charset;
    settings.sizeLimitKb = state.sizeLimitKb;
    settings.extensionList = state.extensionList;
    settings.workFolder = CurrentThreadState().workFolder;
}

}  // namespace

void EditorObject::BeginProducing() {
    // A producing method reports its own outcome: an earlier call's error must not pass for this
    // one's, also when no converter runs that would clear it (a paste of HTML without pictures).
    CurrentThreadState().errorText.clear();
    upload_->engine().BeginProducing();
}

void EditorObject::SetBody(std::wstring body) { upload_->engine().SetBody(std::move(body)); }

const std::wstring& EditorObject::Body() const { return upload_->engine().Body(); }

void EditorObject::StartUpload() {
    UploadEngine& engine = upload_->engine();
    ApplySettings(engine, state_);
    engine.StartUpload(UploadModeFromName(state_.uploadMode));
}

STDMETHODIMP EditorObject::LocalUpload(BSTR s_HTML) {
    return PageCall([&] {
        UploadEngine& engine = upload_->engine();
        engine.BeginProducing();
        state_.style.clear();
        state_.uploadMode = L"local";
        ApplySettings(engine, state_);
        engine.LocalUpload(FromBstr(s_HTML));
        return S_OK;
    });
}

STDMETHODIMP EditorObject::get_Status(BSTR* result) {
    if (result) *result = nullptr;
    return GuardedCall(IID__Pelmora5, [&] {
        // A refused page is told its refusal (Error), so for it the call is finished.
        if (!siteLock_.Serving()) return ReturnText(L"ok", result);
        return ReturnText(StatusText(CurrentThreadState().errorText, upload_->engine().Done()), result);
    });
}
STDMETHODIMP EditorObject::get_SavedFiles(BSTR* result) {
    if (result) *result = nullptr;
    return PageCall([&] { return ReturnText(upload_->engine().SavedFiles(), result); });
}
STDMETHODIMP EditorObject::get_OriginalFiles(BSTR* result) {
    if (result) *result = nullptr;
    return PageCall([&] { return ReturnText(upload_->engine().OriginalFiles(), result); });
}
STDMETHODIMP EditorObject::get_Body(BSTR* result) {
    if (result) *result = nullptr;
    return PageCall([&] { return ReturnText(upload_->engine().Body(), result); });
}

}  // namespace pelmora
