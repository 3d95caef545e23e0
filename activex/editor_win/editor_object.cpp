/*
 * Creates the scriptable editor object, answers for its COM interfaces and keeps the settings that
 * the page writes through its properties. Create constructs the object and hands it out only after
 * Initialise has succeeded, which the dispatch methods rely on because they use the type
 * information without a check. The extension list, size limit, charset and send address belong to
 * the object, while the language, error text and work folder belong to the thread and are shared
 * by the editors on it. Property writes go through PageCall; the error, version and test answers
 * use GuardedCall, so a refused page can read them too.
 */
#include "activex/editor_win/editor_object.h"

#include <new>

#include "activex/capture/prompt_win/screen_capture.h"
#include "activex/core/com_win/type_library.h"
#include "activex/core/general/editor_rules.h"
#include "activex/core/general/text_functions.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/object_safety.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/core/upload_win/upload_session.h"
#include "common/win/module.h"
#include "common/win/system_text.h"
#include "common/win/win_text.h"
#include "pelmora_version.h"

namespace pelmora {

namespace {

// Counts editors from constructor to destructor, so one whose Initialise fails is counted and
// uncounted as well. DllCanUnloadNow keeps the library loaded while it is above zero.
std::atomic<long> g_liveObjects{0};

}  // namespace

long EditorObject::LiveObjects() { return g_liveObjects.load(); }

EditorObject::EditorObject() : ComObject(0), siteLock_([this] { ResetThreadState(); }) {
    ++g_liveObjects;
}  // Create's owner takes the first reference
EditorObject::~EditorObject() {
    // Releasing the upload machinery detaches the relay and aborts the request.
    upload_.reset();
    capture_.reset();  // its report never comes
    // Lowered only after both resets, so the count still includes this editor while its upload and
    // capture parts are being taken down.
    --g_liveObjects;
}

HRESULT EditorObject::Create(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return GuardedCall(IID_IClassFactory, [&] {
        EnsureLibraryStarted();
        // Born with no reference: the owner's is its first (the cross compiler's ComPtr::Attach
        // would add one of its own).
        const Microsoft::WRL::ComPtr<EditorObject> editor(new (std::nothrow) EditorObject());
        // The nothrow form reports a lack of memory for the object itself as null; an exception
        // from the constructor still reaches GuardedCall.
        if (!editor) return E_OUTOFMEMORY;
        const HRESULT result = editor->Initialise();
        // Leaving here releases the only reference, which destroys the half-made editor.
        if (FAILED(result)) return result;
        // A successful query adds the caller's reference before the local owner drops its own,
        // leaving exactly one. If `riid` is not supported, the editor is destroyed on return.
        return editor->QueryInterface(riid, object);
    });
}

HRESULT EditorObject::Initialise() {
    HRESULT loaded = LoadLibraryTypeInfo(IID__Pelmora5, &typeInfo_);
    if (FAILED(loaded)) return loaded;
    return GuardedCall(IID__Pelmora5, [&] {
        state_ = EditorState{};
        // The cast picks one base: the object has several interfaces that each derive from
        // IUnknown, so a plain conversion to IUnknown would be ambiguous.
        upload_ = std::make_unique<UploadSession>(static_cast<_Pelmora5*>(this));
        return S_OK;
    });
}

// LiveObjects includes this editor, so a count of 1 means it is alone and GetWorkFolder is passed
// true; with a second editor the count is 2 and it is passed false. The reset reaches every editor
// on the thread, because they share this state.
void EditorObject::ResetThreadState() {
    ThreadState& thread = CurrentThreadState();
    thread.errorText.clear();
    // Another editor object of the process may still use files in the folder.
    thread.workFolder = GetWorkFolder(LiveObjects() <= 1);
    thread.language = L"zh-cn";
}

void* EditorObject::InterfaceOf(REFIID riid) noexcept {
    // COM compares objects by their IUnknown pointer, so this answer has to be the same on each
    // query; the main interface serves for it and for IDispatch.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID__Pelmora5) return static_cast<_Pelmora5*>(this);
    if (riid == IID_IObjectSafety) return static_cast<IObjectSafety*>(this);
    if (riid == IID_IObjectWithSite) return static_cast<IObjectWithSite*>(this);
    if (riid == IID_ISupportErrorInfo) return static_cast<ISupportErrorInfo*>(this);
    return nullptr;
}

STDMETHODIMP EditorObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP EditorObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    // Index 0 is the only valid one, in step with the count of 1 that GetTypeInfoCount gives.
    if (index != 0) return DISP_E_BADINDEX;
    // The caller gets a reference of its own and has to release it.
    typeInfo_->AddRef();
    *info = typeInfo_.Get();
    return S_OK;
}

STDMETHODIMP EditorObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    return DispGetIDsOfNames(typeInfo_.Get(), names, count, ids);
}

STDMETHODIMP EditorObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                  EXCEPINFO* exception, UINT* argumentError) {
    // The type information finds the method for `id`, converts the arguments and calls it through
    // the interface's function table. The pointer must therefore be the _Pelmora5 one, and the
    // methods must agree in order and signature with the type library.
    return typeInfo_->Invoke(static_cast<_Pelmora5*>(this), id, flags, params, result, exception, argumentError);
}

// S_OK tells a caller that error information found after a failed call comes from this interface;
// without it, callers may ignore the description that FailCall sets.
STDMETHODIMP EditorObject::InterfaceSupportsErrorInfo(REFIID riid) { return riid == IID__Pelmora5 ? S_OK : S_FALSE; }

STDMETHODIMP EditorObject::GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) {
    return AnswerSafetyOptions(riid, supported, enabled);
}

STDMETHODIMP EditorObject::SetInterfaceSafetyOptions(REFIID riid, DWORD optionsMask, DWORD enabledOptions) {
    return ChangeSafetyOptions(riid, optionsMask, enabledOptions);
}

STDMETHODIMP EditorObject::SetSite(IUnknown* site) { return siteLock_.SetSite(site); }

STDMETHODIMP EditorObject::GetSite(REFIID riid, void** site) { return siteLock_.GetSite(riid, site); }

// Every property accessor runs inside the boundary too: copying the page's text can run out of
// memory like any other step.
STDMETHODIMP EditorObject::put_LocalExt(BSTR value) {
    return PageCall([&] {
        // Stored in lower case, so "JPG" is kept as "jpg" and later users of the list need not
        // fold it again.
        state_.extensionList = ToLowerText(FromBstr(value));
        return S_OK;
    });
}

STDMETHODIMP EditorObject::put_LocalSize(BSTR value) {
    return PageCall([&] {
        // Only an overflow fails the call; every other outcome of the write, whatever it did to
        // the limit, answers S_OK.
        if (ApplyLocalSize(FromBstr(value), state_.sizeLimitKb) == SizeWrite::Overflow)
            return FailCall(DISP_E_OVERFLOW, L"Overflow", IID__Pelmora5);
        return S_OK;
    });
}

STDMETHODIMP EditorObject::put_Charset(BSTR value) {
    return PageCall([&] {
        state_.charset = FromBstr(value);
        return S_OK;
    });
}

STDMETHODIMP EditorObject::put_Lang(BSTR value) {
    return PageCall([&] {
        // Kept for the thread and not for this object, so setting it on one editor changes it for
        // the others there. ResetThreadState puts it back to zh-cn.
        CurrentThreadState().language = NormaliseLanguage(FromBstr(value));
        return S_OK;
    });
}

STDMETHODIMP EditorObject::put_SendUrl(BSTR value) {
    return PageCall([&] {
        state_.sendUrl = LocalSendUrl(FromBstr(value));
        return S_OK;
    });
}

STDMETHODIMP EditorObject::get_Error(BSTR* result) {
    if (result) *result = nullptr;
    return GuardedCall(IID__Pelmora5, [&] {
        // A refused page reads its own refusal, never the text the allowed page's objects share.
        return ReturnText(siteLock_.Serving() ? CurrentThreadState().errorText : siteLock_.RefusalText(), result);
    });
}
STDMETHODIMP EditorObject::get_Style(BSTR* result) {
    if (result) *result = nullptr;
    // QuickFormat fills this text, while PasteFileList empties it, so it has to be read before the
    // next such call.
    return PageCall([&] { return ReturnText(state_.style, result); });
}
STDMETHODIMP EditorObject::get_Version(BSTR* result) {
    if (result) *result = nullptr;
    return GuardedCall(IID__Pelmora5, [&] {
        siteLock_.Serving();  // answered on every page; the first call of an object without a site serves it
        return ReturnText(L"" PELMORA_VERSION_TEXT, result);
    });
}
STDMETHODIMP EditorObject::Test(BSTR* result) {
    if (result) *result = nullptr;
    return GuardedCall(IID__Pelmora5, [&] {
        // The answer of Serving is ignored, as in get_Version: the call is made for its effect on
        // an object without a site, and the text is the same on a refused page.
        siteLock_.Serving();
        return ReturnText(L"Pelmora", result);
    });
}

}  // namespace pelmora
