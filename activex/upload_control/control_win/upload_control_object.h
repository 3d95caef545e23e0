#pragma once
// The multi-file upload control that a page embeds as "Corvane.PelmoraMFU5": its COM face
// (properties, the OnUpload and OnCancel events, script safety, class information) over the
// control's own file list and block-upload run. The buttons of its window call the Click...
// members; so do tests and hosts that drive the control without a window.
#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "activex/core/com_win/Pelmora5.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/site_lock_win/site_lock.h"
#include "activex/upload_control/blocks/block_upload_seams.h"
#include "activex/upload_control/control_win/event_connection_point.h"
#include "activex/upload_control/face/control_texts.h"
#include "activex/upload_control/file_list/upload_file_list.h"
#include "common/win/com_object.h"

namespace pelmora {

class BlockUploadEngine;
class UploadControlOle;
struct UploadControlRun;

// The property values of one control, as the page's writes left them.
struct UploadControlProperties {
    std::wstring sendUrl;
    int64_t blockSize = 51200;  // bytes
    int32_t allowSizeKb = 100;
    std::wstring allowExt = L"jpg|gif|png";
    std::wstring fileType = L"image";
    std::wstring lang = L"zh-cn";
    std::wstring charset = L"utf-8";
    bool multiFile = true;
};

// What the control's window shows; the control calls it to show a changed state. Without a
// window (never activated) nothing is shown and the retry question is a message box of its own.
class UploadControlFace : public BlockUploadView {
public:
    // The list changed as a whole (added, removed, moved rows): rebuild the rows and buttons.
    virtual void ShowList() = 0;
    // The language changed: captions, column titles and the initial total.
    virtual void ApplyLanguage() = 0;
    // MultiFile changed: Remove, Empty, Up and Down shown or hidden.
    virtual void ShowMultiFileButtons(bool shown) = 0;
    // The totals while no run is on (no file in progress).
    virtual void ShowIdleTotal(const BlockUploadTotals& totals) = 0;
    // The message box owner, or null.
    virtual HWND Window() const = 0;
};

class UploadControlObject final : public ComObject<_PelmoraMFU5, IObjectSafety, IObjectWithSite, ISupportErrorInfo,
                                                   IConnectionPointContainer, IProvideClassInfo2>,
                                  public BlockUploadView,
                                  public BlockUploadPage {
public:
    // Creates a control and answers the asked interface of it.
    static HRESULT Create(REFIID riid, void** object);
    // Controls alive in the process.
    static long LiveObjects();

    const UploadControlProperties& Properties() const { return properties_; }
    const UploadControlTexts& Texts() const { return *texts_; }
    UploadFileList& Files() { return list_; }
    // The selected row (1-based; 0 for none); the window's list view keeps it current.
    int32_t SelectedRow() const { return selectedRow_; }
    void SelectRow(int32_t row) { selectedRow_ = row; }
    bool Running() const;

    // The page changed: a new client site (IOleObject), decided as IObjectWithSite decides.
    void PageChanged(IUnknown* site) { siteLock_.PageChanged(site); }
    // True on a page the machine does not allow: the face shows, the buttons do nothing.
    bool PageRefused() const { return siteLock_.Refuses(); }

    // The window that shows the control, or null; the window attaches and detaches itself.
    void SetFace(UploadControlFace* face) { face_ = face; }
    UploadControlFace* Face() const { return face_; }

    // What the buttons do. Errors stay inside: a failing step is ignored, as the user sees it.
    // On a refused page they add, read, send and open nothing.
    // Adds the paths as Browse does after its dialog; the number refused (the message box about
    // them is the Browse button's).
    int32_t AddFiles(const std::vector<std::wstring>& paths);
    void ClickBrowse();
    void ClickRemove();
    void ClickEmpty();
    void ClickUp();
    void ClickDown();
    void ClickUpload();
    void ClickCancel();
    ListButtons Buttons() const { return list_.Buttons(selectedRow_); }

    // The control goes away (the host closes it): its window is destroyed, the run stopped, the
    // request dropped, the timer killed and the page's sinks let go. Also done when the last
    // reference goes.
    void Close();

    // IDispatch, answered from the type library
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

    // ISupportErrorInfo
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID riid) override;

    // IObjectSafety
    STDMETHODIMP GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) override;
    STDMETHODIMP SetInterfaceSafetyOptions(REFIID riid, DWORD optionsMask, DWORD enabledOptions) override;

    // IObjectWithSite: the page the control serves; see SiteLock
    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetSite(REFIID riid, void** site) override;

    // IConnectionPointContainer
    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** points) override;
    STDMETHODIMP FindConnectionPoint(REFIID riid, IConnectionPoint** point) override;

    // IProvideClassInfo2
    STDMETHODIMP GetClassInfo(ITypeInfo** info) override;
    STDMETHODIMP GetGUID(DWORD kind, GUID* guid) override;

    // _PelmoraMFU5
    STDMETHODIMP put_SendUrl(BSTR value) override;
    STDMETHODIMP put_BlockSize(BSTR value) override;
    STDMETHODIMP put_AllowSize(BSTR value) override;
    STDMETHODIMP put_AllowExt(BSTR value) override;
    STDMETHODIMP put_FileType(BSTR value) override;
    STDMETHODIMP put_Lang(BSTR value) override;
    STDMETHODIMP put_Charset(BSTR value) override;
    STDMETHODIMP put_MultiFile(BSTR value) override;
    STDMETHODIMP get_Version(BSTR* result) override;

private:
    // A property write inside the boundary, taken only when the page may use the library.
    template <typename Body>
    HRESULT PageCall(Body&& body) noexcept {
        return GuardedCall(IID__PelmoraMFU5, [&]() -> HRESULT {
            siteLock_.Demand();
            return body();
        });
    }
    // A button's step may run: the page is allowed, the control open and no run going on.
    bool ButtonsFree() const { return !Running() && !closed_ && !siteLock_.Refuses(); }

    UploadControlObject();
    ~UploadControlObject() override;
    HRESULT Initialise();
    void* InterfaceOf(REFIID riid) noexcept override;
    // Copies the properties the run reads into its settings.
    void SyncRunSettings();
    void ResetTotals();

    // BlockUploadView: the window's, when there is one
    void ShowTotal(const BlockUploadTotals& totals) override;
    void RepaintRow(int32_t row) override;
    void SetControlsEnabled(bool enabled) override;
    bool AskRetry(int32_t errorCount) override;

    // BlockUploadPage
    void OnUpload(const std::wstring& flag, const std::wstring& value) override;
    void OnCancel(const std::wstring& flag) override;
    void SetErrorText(const std::wstring& text) override;

    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo_;
    Microsoft::WRL::ComPtr<ITypeInfo> classInfo_;
    EventConnectionPoint events_;
    SiteLock siteLock_;
    UploadControlProperties properties_;
    const UploadControlTexts* texts_;
    UploadFileList list_;
    int32_t selectedRow_ = 0;
    UploadControlFace* face_ = nullptr;
    std::unique_ptr<UploadControlRun> run_;
    std::unique_ptr<UploadControlOle> ole_;  // the container's interfaces; owns the window once active
    bool closed_ = false;

    template <typename Object, typename... Arguments>
    friend Microsoft::WRL::ComPtr<Object> MakeComObject(Arguments&&... arguments);
};

}  // namespace pelmora
