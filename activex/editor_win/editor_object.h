#pragma once
// The scriptable editor object that the page creates as "Corvane.Pelmora5".
#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <atomic>
#include <memory>

#include "activex/core/com_win/Pelmora5.h"
#include "activex/core/com_win/type_library.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/site_lock_win/site_lock.h"
#include "activex/editor_win/editor_state.h"
#include "common/win/com_object.h"

namespace pelmora {
class UploadSession;
class ScreenCapture;
}  // namespace pelmora

namespace pelmora {

class EditorObject final : public ComObject<_Pelmora5, IObjectSafety, IObjectWithSite, ISupportErrorInfo> {
public:
    // Creates an object and answers the asked interface of it.
    static HRESULT Create(REFIID riid, void** object);
    // Editor objects alive in the process (the work folder is wiped only when there are none).
    static long LiveObjects();

    // What the page's calls changed; feature modules and tests read it.
    EditorState& state() { return state_; }

    // The first step of every producing method: ends a run still in progress and clears the
    // done flag, OriginalFiles, SavedFiles and the shared error text, so a polling page never
    // reads the last run's result.
    void BeginProducing();
    // The body text (Body): set by the producing methods, rewritten by a finished upload run.
    void SetBody(std::wstring body);
    const std::wstring& Body() const;
    // The last step of every producing method: with state().uploadMode set, collects the body's
    // local references and posts the first file before returning; the rest of the run follows
    // from request callbacks, and the page polls Status.
    void StartUpload();

    // The IUnknown and IDispatch members call only C interfaces and cannot throw; every other
    // member runs its body inside GuardedCall (com_errors.h), so no exception reaches the caller.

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

    // IObjectWithSite: the page the object serves; see SiteLock
    STDMETHODIMP SetSite(IUnknown* site) override;
    STDMETHODIMP GetSite(REFIID riid, void** site) override;

    // _Pelmora5: properties
    STDMETHODIMP put_LocalExt(BSTR value) override;
    STDMETHODIMP put_LocalSize(BSTR value) override;
    STDMETHODIMP put_Charset(BSTR value) override;
    STDMETHODIMP put_Lang(BSTR value) override;
    STDMETHODIMP put_SendUrl(BSTR value) override;
    STDMETHODIMP get_Error(BSTR* result) override;
    STDMETHODIMP get_Status(BSTR* result) override;
    STDMETHODIMP get_SavedFiles(BSTR* result) override;
    STDMETHODIMP get_OriginalFiles(BSTR* result) override;
    STDMETHODIMP get_Body(BSTR* result) override;
    STDMETHODIMP get_Style(BSTR* result) override;
    STDMETHODIMP get_Version(BSTR* result) override;

    // _Pelmora5: methods
    STDMETHODIMP Test(BSTR* result) override;
    STDMETHODIMP GetExcelWorkSheetName(BSTR s_File, BSTR* result) override;
    STDMETHODIMP ImportExcelSheet(BSTR s_File, short n_SheetIndex, BSTR s_Opt) override;
    STDMETHODIMP PasteExcel(BSTR s_Opt) override;
    STDMETHODIMP ImportWord(BSTR s_File, BSTR s_Opt) override;
    STDMETHODIMP ImportPPT(BSTR s_File, BSTR s_Opt) override;
    STDMETHODIMP PasteWord(BSTR s_Opt) override;
    STDMETHODIMP PasteImage(BSTR s_Opt) override;
    STDMETHODIMP PasteFileList(BSTR s_Opt) override;
    STDMETHODIMP Capture(BSTR s_Opt) override;
    STDMETHODIMP LocalUpload(BSTR s_HTML) override;
    STDMETHODIMP GetClipboardFlag(BSTR* result) override;
    STDMETHODIMP QuickFormat() override;
    STDMETHODIMP GetFlashHeader(BSTR s_File, BSTR* result) override;
    STDMETHODIMP DialogOpen(VARIANT_BOOL b_FileMustExist, VARIANT_BOOL b_MultiSelect, VARIANT s_Filter,
                            LONG l_FilterIndex, BSTR s_InitDir, BSTR s_DlgTitle, BSTR* result) override;
    STDMETHODIMP DialogSave(VARIANT_BOOL b_OverWritePrompt, VARIANT s_Filter, LONG l_FilterIndex, BSTR s_InitDir,
                            BSTR s_DlgTitle, BSTR s_DefaultExt, BSTR* result) override;
    STDMETHODIMP IsPrinterExist(VARIANT_BOOL* result) override;

private:
    // A member's body inside the boundary, run only when the page may use the library; on a
    // refused page it fails with E_ACCESSDENIED and changes nothing but the error text.
    // (Test, Version, Status and Error answer every page: they tell nothing of the machine, and a
    // refused page's Status and Error tell only its refusal.)
    template <typename Body>
    HRESULT PageCall(Body&& body) noexcept {
        return GuardedCall(IID__Pelmora5, [&]() -> HRESULT {
            siteLock_.Demand();
            return body();
        });
    }

    EditorObject();
    ~EditorObject() override;
    HRESULT Initialise();
    // What making an object does to the thread's shared state: the error text cleared, the work
    // folder wiped and made again, the language "zh-cn". Run when the object is first served
    // (SiteLock), so that a refused page's object never clears the allowed page's result.
    void ResetThreadState();
    void* InterfaceOf(REFIID riid) noexcept override;
    // The running capture's report: "cancel" sets the error text, "ok" saves the clipboard's
    // picture and uploads it.
    void OnCaptureReturn(ScreenCapture& from, const std::wstring& status);

    Microsoft::WRL::ComPtr<ITypeInfo> typeInfo_;
    SiteLock siteLock_;
    EditorState state_;
    std::unique_ptr<UploadSession> upload_;
    std::unique_ptr<ScreenCapture> capture_;  // the running capture whose report is awaited
    std::wstring captureOptions_;             // the running capture's options, for its picture
};

}  // namespace pelmora
