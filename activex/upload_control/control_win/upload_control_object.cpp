/*
 * Turns calls from the page, the container and the window's buttons into work on one file list and
 * one block-upload run, and passes the run's progress and events back out. Create loads the type
 * information and makes the container's interfaces and the run before any interface pointer is
 * handed out. Property writes change properties_, and SyncRunSettings copies the values the run
 * reads into the engine's settings. The button members check whether they may act, change the list
 * or the run, and then tell face_, which may be null. Close ends all this once, and the destructor
 * calls it for a control that no host has closed.
 */
#include "activex/upload_control/control_win/upload_control_object.h"

#include <olectl.h>

#include <new>

#include "activex/core/com_win/type_library.h"
#include "activex/core/general/text_functions.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/object_safety.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/upload_control/control/control_properties.h"
#include "activex/upload_control/control_win/upload_control_ole.h"
#include "activex/upload_control/control_win/upload_control_run.h"
#include "activex/upload_control/dialogs_win/file_dialogs.h"
#include "common/win/com_owners.h"
#include "common/win/win_text.h"
#include "pelmora_version.h"

namespace pelmora {
namespace {

// The constructor adds one and the destructor takes one away; atomic, so that controls made and
// released on different threads keep the count right.
std::atomic<long> g_liveObjects{0};

// The user's thousands and decimal signs for the size column; the defaults where the locale has none.
NumberSymbols UserNumberSymbols() {
    NumberSymbols symbols;
    wchar_t text[8] = {};
    // GetLocaleInfoEx counts the terminating null, so an empty thousands sign still gives 1 and is
    // taken as it is. The decimal sign on the next line also needs a first character, or its
    // default stays.
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STHOUSAND, text, 8) > 0) symbols.thousands = text;
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, text, 8) > 0 && text[0]) symbols.decimal = text;
    return symbols;
}

// Only the bars are replaced, nothing is put in front of the first extension: L";*." turns
// "jpg|gif|png" into "jpg;*.gif;*.png", and the caller writes the leading "*." itself.
std::wstring ReplaceBars(const std::wstring& text, const std::wstring& with) {
    std::wstring result;
    for (const wchar_t c : text) {
        if (c == L'|')
            result += with;
        else
            result += c;
    }
    return result;
}

}  // namespace

long UploadControlObject::LiveObjects() { return g_liveObjects.load(); }

// put_Lang returns early for an unchanged language, so the texts chosen here have to match the
// default of properties_.lang, which is zh-cn as well.
UploadControlObject::UploadControlObject()
    : events_(static_cast<_PelmoraMFU5*>(this), this, DIID___PelmoraMFU5), texts_(UploadControlTextsFor(L"zh-cn")) {
    ++g_liveObjects;
}

UploadControlObject::~UploadControlObject() {
    // Has no effect after a host's own Close. Otherwise the window and the run are taken down
    // while the members they use still exist.
    Close();
    --g_liveObjects;
}

HRESULT UploadControlObject::Create(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    return GuardedCall(IID_IClassFactory, [&] {
        EnsureLibraryStarted();
        // This local reference holds the object during the start. If Initialise or QueryInterface
        // fails it is the last one and the object goes; on success the caller keeps the reference
        // that QueryInterface added.
        const Microsoft::WRL::ComPtr<UploadControlObject> control = MakeComObject<UploadControlObject>();
        const HRESULT result = control->Initialise();
        if (FAILED(result)) return result;
        return control->QueryInterface(riid, object);
    });
}

// The type information comes first because GetTypeInfo, Invoke and GetClassInfo use it without a
// null test. When it fails to load, ole_ and run_ stay null, which is why Close, Running and
// SyncRunSettings test them.
HRESULT UploadControlObject::Initialise() {
    HRESULT loaded = LoadLibraryTypeInfo(IID__PelmoraMFU5, &typeInfo_);
    if (FAILED(loaded)) return loaded;
    loaded = LoadLibraryTypeInfo(CLSID_PelmoraMFU5, &classInfo_);
    if (FAILED(loaded)) return loaded;
    return GuardedCall(IID__PelmoraMFU5, [&] {
        // The run's windows hold the control only while they call it, never in between, so the
        // control's references stay the page's.
        ole_ = std::make_unique<UploadControlOle>(*this);
        run_ = std::make_unique<UploadControlRun>(static_cast<_PelmoraMFU5*>(this), *this, *this, list_.Records());
        SyncRunSettings();
        return S_OK;
    });
}

// False before the run is made and after Close has dropped it. A control closed from inside an
// engine call still has its run, and then the engine answers.
bool UploadControlObject::Running() const { return run_ && run_->engine.Running(); }

// The engine works on copies, so a write to any of these four properties has to be followed by
// this call. The allowed extensions, the size limit and MultiFile are not copied: they matter when
// files are picked and added, not when they are sent.
void UploadControlObject::SyncRunSettings() {
    if (!run_) return;
    BlockUploadSettings& settings = run_->engine.Settings();
    settings.sendUrl = properties_.sendUrl;
    settings.fileType = properties_.fileType;
    settings.charset = properties_.charset;
    settings.blockSize = properties_.blockSize;
}

void UploadControlObject::Close() {
    if (closed_) return;
    // Set before the steps below, so that a Close coming in again while they run returns at once
    // and ButtonsFree already answers no.
    closed_ = true;
    if (ole_) ole_->Shut();  // the window first: it shows the run
    // Cleared before the engine is shut down, so anything it still reports to the view finds no
    // window to call.
    face_ = nullptr;
    if (run_) {
        run_->engine.Shutdown();
        // Closed from inside the engine's own call (a page's event handler, or the page's script
        // run while the engine waits): the engine, its clock and its transport are still on the
        // call stack and go with the control, which that call keeps alive until it returns.
        if (!run_->engine.InCall()) run_.reset();
    }
    events_.DisconnectAll();
}

// ---- what the buttons do

int32_t UploadControlObject::AddFiles(const std::vector<std::wstring>& paths) {
    // The 0 also stands for "not allowed now", so a caller cannot tell it from "nothing was
    // refused". Past this test run_ is there, since only Close drops it and Close sets closed_.
    if (!ButtonsFree()) return 0;
    FileListFilter filter;
    filter.allowExt = properties_.allowExt;
    filter.allowSizeKb = properties_.allowSizeKb;
    filter.multiFile = properties_.multiFile;
    filter.blockSize = properties_.blockSize;
    WinFileCalls& calls = run_->calls;
    const int32_t refused = list_.AddAll(
        paths, filter, [&calls](const std::wstring& path) { return HugeFileBytes(calls, path); }, UserNumberSymbols());
    // The list view selects its first row when rows come and none is selected.
    if (selectedRow_ == 0 && list_.Size() > 0) selectedRow_ = 1;
    // Keeps the selection inside the list: row 5 becomes 1 when one row is left, and 0 when none
    // is. A negative row turns into a huge size_t and is cut to the last row too.
    if (static_cast<size_t>(selectedRow_) > list_.Size()) selectedRow_ = static_cast<int32_t>(list_.Size());
    if (face_) face_->ShowList();
    ResetTotals();
    return refused;
}

void UploadControlObject::ClickBrowse() {
    // Checked before the dialog opens, and again in AddFiles, because a modal dialog handles
    // messages and the control may be closed or start a run meanwhile.
    if (!ButtonsFree()) return;
    OpenDialogRequest request;
    request.fileMustExist = true;
    request.multiSelect = properties_.multiFile;
    const std::wstring& ext = properties_.allowExt;
    // With "jpg|gif|png" this gives the caption, then "(*.jpg,*.gif,*.png)|*.jpg;*.gif;*.png". The
    // part before the bar is what the user reads, the part after it holds the patterns.
    request.filter = FilterCaptionOf(*texts_, properties_.fileType) + L"(*." + ReplaceBars(ext, L",*.") + L")|*." +
                     ReplaceBars(ext, L";*.");
    const std::wstring chosen = ShowOpenDialog(request);
    if (chosen.empty()) return;
    // Several chosen paths come as one text joined by bars. Windows allows no bar in a file name,
    // so the split cannot cut a path.
    const int32_t refused = AddFiles(SplitText(chosen, L"|"));
    if (refused > 0) {
        const std::wstring message = WithCount(texts_->filteredMessage, refused);
        // Only an OK button: the answer says nothing.
        MessageBoxW(face_ ? face_->Window() : nullptr, message.c_str(), texts_->messageTitle, MB_OK | MB_ICONSTOP);
    }
}

void UploadControlObject::ClickRemove() {
    if (!ButtonsFree()) return;
    // Remove takes the selected row and answers the row to select next, so the selection has to be
    // stored before ShowList rebuilds the rows.
    selectedRow_ = list_.Remove(selectedRow_);
    if (face_) face_->ShowList();
    ResetTotals();
}

void UploadControlObject::ClickEmpty() {
    if (!ButtonsFree() || list_.Size() == 0) return;
    list_.Empty();
    selectedRow_ = 0;
    if (face_) face_->ShowList();
    ResetTotals();
}

void UploadControlObject::ClickUp() {
    if (!ButtonsFree()) return;
    // The row's new place becomes the selection, so repeated clicks keep moving the same file. The
    // order does not change the sums, so the totals are left alone.
    selectedRow_ = list_.MoveUp(selectedRow_);
    if (face_) face_->ShowList();
}

void UploadControlObject::ClickDown() {
    if (!ButtonsFree()) return;
    selectedRow_ = list_.MoveDown(selectedRow_);
    if (face_) face_->ShowList();
}

void UploadControlObject::ClickUpload() {
    if (!ButtonsFree()) return;
    // The page's handlers may release the control while an event runs.
    const Microsoft::WRL::ComPtr<_PelmoraMFU5> keep(this);
    // Copied once more just before the start, so the run begins with the current properties.
    SyncRunSettings();
    run_->engine.Start();
}

void UploadControlObject::ClickCancel() {
    // ButtonsFree would be wrong here: it is false during a run, which is when there is something
    // to cancel.
    if (closed_ || siteLock_.Refuses()) return;
    const Microsoft::WRL::ComPtr<_PelmoraMFU5> keep(this);
    run_->engine.Cancel();
}

void UploadControlObject::ResetTotals() {
    if (face_) face_->ShowIdleTotal(list_.Totals());
}

// ---- the run's view, and the page

void UploadControlObject::ShowTotal(const BlockUploadTotals& totals) {
    if (face_) face_->ShowTotal(totals);
}

void UploadControlObject::RepaintRow(int32_t row) {
    if (face_) face_->RepaintRow(row);
}

void UploadControlObject::SetControlsEnabled(bool enabled) {
    if (face_) face_->SetControlsEnabled(enabled);
}

bool UploadControlObject::AskRetry(int32_t errorCount) {
    const std::wstring message = WithCount(texts_->retryMessage, errorCount);
    // A message box that cannot be shown returns 0, which counts as No, so a failure here never
    // leads to another try.
    return MessageBoxW(face_ ? face_->Window() : nullptr, message.c_str(), texts_->messageTitle, MB_YESNO) == IDYES;
}

void UploadControlObject::OnUpload(const std::wstring& flag, const std::wstring& value) {
    // Handlers may change properties (the run reads them after "begin") or release the control.
    const Microsoft::WRL::ComPtr<_PelmoraMFU5> keep(this);
    events_.Fire(2, {flag, value});
    SyncRunSettings();
}

void UploadControlObject::OnCancel(const std::wstring& flag) {
    const Microsoft::WRL::ComPtr<_PelmoraMFU5> keep(this);
    events_.Fire(1, {flag});
}

// The text goes into the thread's state and not into the control, so controls on one thread
// overwrite each other's text.
void UploadControlObject::SetErrorText(const std::wstring& text) { CurrentThreadState().errorText = text; }

// ---- COM

void* UploadControlObject::InterfaceOf(REFIID riid) noexcept {
    // COM requires the same IUnknown pointer for an object each time. Several bases carry an
    // IUnknown of their own, so all three ids have to go through this one base.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID__PelmoraMFU5)
        return static_cast<_PelmoraMFU5*>(this);
    if (riid == IID_IObjectSafety) return static_cast<IObjectSafety*>(this);
    if (riid == IID_IObjectWithSite) return static_cast<IObjectWithSite*>(this);
    if (riid == IID_ISupportErrorInfo) return static_cast<ISupportErrorInfo*>(this);
    if (riid == IID_IConnectionPointContainer) return static_cast<IConnectionPointContainer*>(this);
    if (riid == IID_IProvideClassInfo || riid == IID_IProvideClassInfo2) return static_cast<IProvideClassInfo2*>(this);
    // Null until Initialise has made ole_, so before that the container's interfaces count as not
    // supported.
    return ole_ ? ole_->InterfaceOf(riid) : nullptr;  // the container's interfaces
}

STDMETHODIMP UploadControlObject::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
}

STDMETHODIMP UploadControlObject::GetTypeInfo(UINT index, LCID, ITypeInfo** info) {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    // The caller gets a reference of its own and has to release it.
    typeInfo_->AddRef();
    *info = typeInfo_.Get();
    return S_OK;
}

STDMETHODIMP UploadControlObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    return DispGetIDsOfNames(typeInfo_.Get(), names, count, ids);
}

STDMETHODIMP UploadControlObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                         EXCEPINFO* exception, UINT* argumentError) {
    // The type information calls through the method table of the pointer it is given, so this must
    // be the interface it describes; a cast to another base would run the wrong methods.
    return typeInfo_->Invoke(static_cast<_PelmoraMFU5*>(this), id, flags, params, result, exception, argumentError);
}

STDMETHODIMP UploadControlObject::InterfaceSupportsErrorInfo(REFIID riid) {
    return riid == IID__PelmoraMFU5 ? S_OK : S_FALSE;
}

STDMETHODIMP UploadControlObject::GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) {
    return AnswerSafetyOptions(riid, supported, enabled);
}

STDMETHODIMP UploadControlObject::SetInterfaceSafetyOptions(REFIID riid, DWORD optionsMask, DWORD enabledOptions) {
    return ChangeSafetyOptions(riid, optionsMask, enabledOptions);
}

STDMETHODIMP UploadControlObject::SetSite(IUnknown* site) { return siteLock_.SetSite(site); }

STDMETHODIMP UploadControlObject::GetSite(REFIID riid, void** site) { return siteLock_.GetSite(riid, site); }

STDMETHODIMP UploadControlObject::EnumConnectionPoints(IEnumConnectionPoints** points) {
    if (!points) return E_POINTER;
    *points = nullptr;
    return E_NOTIMPL;  // allowed by the interface; hosts find the one point by its interface id
}

STDMETHODIMP UploadControlObject::FindConnectionPoint(REFIID riid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    // The control has a single outgoing interface, the same one that GetGUID names, so a host can
    // connect with the id it got there.
    if (riid != DIID___PelmoraMFU5) {
        *point = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    events_.AddRef();
    *point = &events_;
    return S_OK;
}

STDMETHODIMP UploadControlObject::GetClassInfo(ITypeInfo** info) {
    if (!info) return E_POINTER;
    // This describes the class, whereas GetTypeInfo describes the dispatch interface; a host looks
    // here for the event interface.
    classInfo_->AddRef();
    *info = classInfo_.Get();
    return S_OK;
}

STDMETHODIMP UploadControlObject::GetGUID(DWORD kind, GUID* guid) {
    if (!guid) return E_POINTER;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) {
        *guid = GUID_NULL;
        return E_INVALIDARG;
    }
    *guid = DIID___PelmoraMFU5;
    return S_OK;
}

// ---- properties: each change is taken only when the page is allowed and the rule accepts the text

STDMETHODIMP UploadControlObject::put_SendUrl(BSTR value) {
    return PageCall([&] {
        properties_.sendUrl = FromBstr(value);
        SyncRunSettings();
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::put_BlockSize(BSTR value) {
    return PageCall([&] {
        // The page writes kilobytes and blockSize holds bytes: the default 51200 is 50 * 1024.
        // Only an overflow is reported to the page; any other outcome answers S_OK.
        if (ApplyBlockSizeKb(FromBstr(value), properties_.blockSize) == SizeWrite::Overflow)
            return FailCall(DISP_E_OVERFLOW, L"Overflow", IID__PelmoraMFU5);
        SyncRunSettings();
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::put_AllowSize(BSTR value) {
    return PageCall([&] {
        // Stays in kilobytes and is read when files are added, so rows already in the list are not
        // checked again and the run's settings need no copy.
        if (ApplyLocalSize(FromBstr(value), properties_.allowSizeKb) == SizeWrite::Overflow)
            return FailCall(DISP_E_OVERFLOW, L"Overflow", IID__PelmoraMFU5);
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::put_AllowExt(BSTR value) {
    return PageCall([&] {
        ApplyAllowedExtensions(FromBstr(value), properties_.allowExt);
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::put_FileType(BSTR value) {
    return PageCall([&] {
        // Only the type itself changes. The extension list stays as it was, so a page that wants
        // other files has to write AllowExt as well.
        if (ApplyFileType(FromBstr(value), properties_.fileType)) SyncRunSettings();
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::put_Lang(BSTR value) {
    return PageCall([&] {
        const std::wstring language = NormaliseControlLanguage(FromBstr(value));
        if (language == properties_.lang) return S_OK;
        properties_.lang = language;
        // The new texts have to be in place before ApplyLanguage, which lets the window show them.
        texts_ = UploadControlTextsFor(language);
        if (face_) face_->ApplyLanguage();
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::put_Charset(BSTR value) {
    return PageCall([&] {
        properties_.charset = FromBstr(value);
        SyncRunSettings();
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::put_MultiFile(BSTR value) {
    return PageCall([&] {
        // Takes effect at the next Browse or AddFiles; rows already listed stay, even when the
        // page turns multiple files off.
        properties_.multiFile = ParseMultiFile(FromBstr(value));
        if (face_) face_->ShowMultiFileButtons(properties_.multiFile);
        return S_OK;
    });
}

STDMETHODIMP UploadControlObject::get_Version(BSTR* result) {
    if (result) *result = nullptr;
    // GuardedCall and not PageCall: the version is answered on a refused page too. The empty wide
    // literal in front makes the joined text wide.
    return GuardedCall(IID__PelmoraMFU5, [&] { return ReturnText(L"" PELMORA_VERSION_TEXT, result); });
}

}  // namespace pelmora
