/*
 * Gathers the interfaces that a container asks of an embedded control in one class, so the control
 * can hold them as a single member. The calls with an effect deal with the site, activation, size,
 * drawing and closing; the others give a fixed answer, picked so that a container can carry on.
 * Activation fills site_ if needed, then inPlaceSite_, then window_; deactivation empties the last
 * two and Shut all three.
 */
#pragma once
// How a container embeds the upload control: the OLE interfaces of an in-place activated
// control with a window. They live inside the control and share its reference count. The
// control keeps no persisted properties: loading and saving do nothing.
#include <windows.h>
#include <ocidl.h>
#include <oleidl.h>
#include <wrl/client.h>

#include <memory>

namespace pelmora {

class UploadControlObject;
class UploadControlWindow;

// Each base brings its own IUnknown and some share further bases, but one override here serves
// every copy of a method.
class UploadControlOle final : public IOleObject,
                               public IOleInPlaceObject,
                               public IOleInPlaceActiveObject,
                               public IViewObject2,
                               public IPersistStreamInit,
                               public IPersistPropertyBag,
                               public IOleControl {
public:
    // The control has to outlive this object, which it does by owning it.
    explicit UploadControlOle(UploadControlObject& control);
    // Defined in the .cpp, where UploadControlWindow is complete, because the unique_ptr below has
    // to destroy it. It is not virtual, so the object must be deleted as an UploadControlOle and
    // never through an interface.
    ~UploadControlOle();

    // The interface `riid` of these, or null.
    void* InterfaceOf(REFIID riid);
    // Destroys the window and lets the site go (the control is closing).
    void Shut();
    // Null before activation and again after deactivation.
    UploadControlWindow* Window() const { return window_.get(); }

    // IUnknown, answered by the control
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IOleObject
    STDMETHODIMP SetClientSite(IOleClientSite* site) override;
    STDMETHODIMP GetClientSite(IOleClientSite** site) override;
    STDMETHODIMP SetHostNames(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHODIMP Close(DWORD saveOption) override;
    STDMETHODIMP SetMoniker(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker**) override;
    STDMETHODIMP InitFromData(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP GetClipboardData(DWORD, IDataObject**) override;
    STDMETHODIMP DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) override;
    STDMETHODIMP EnumVerbs(IEnumOLEVERB**) override;
    STDMETHODIMP Update() override { return S_OK; }
    // There is no linked or cached content that could be out of date, so Update has nothing to do
    // either.
    STDMETHODIMP IsUpToDate() override { return S_OK; }
    STDMETHODIMP GetUserClassID(CLSID* clsid) override;
    STDMETHODIMP GetUserType(DWORD form, LPOLESTR* type) override;
    STDMETHODIMP SetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP GetExtent(DWORD aspect, SIZEL* size) override;
    STDMETHODIMP Advise(IAdviseSink*, DWORD*) override;
    // Advise never hands out a connection, so no number passed here can be a valid one.
    STDMETHODIMP Unadvise(DWORD) override { return OLE_E_NOCONNECTION; }
    STDMETHODIMP EnumAdvise(IEnumSTATDATA**) override;
    STDMETHODIMP GetMiscStatus(DWORD aspect, DWORD* status) override;
    STDMETHODIMP SetColorScheme(LOGPALETTE*) override { return E_NOTIMPL; }

    // IOleWindow, IOleInPlaceObject, IOleInPlaceActiveObject
    STDMETHODIMP GetWindow(HWND* window) override;
    STDMETHODIMP ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP InPlaceDeactivate() override;
    // The window stays active in place; only InPlaceDeactivate takes it away.
    STDMETHODIMP UIDeactivate() override { return S_OK; }
    STDMETHODIMP SetObjectRects(LPCRECT position, LPCRECT clip) override;
    STDMETHODIMP ReactivateAndUndo() override { return E_NOTIMPL; }
    // S_FALSE says the key was not used, so the container goes on to handle it.
    STDMETHODIMP TranslateAccelerator(LPMSG) override { return S_FALSE; }
    STDMETHODIMP OnFrameWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP OnDocWindowActivate(BOOL) override { return S_OK; }
    STDMETHODIMP ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) override { return S_OK; }

    // IViewObject2
    STDMETHODIMP Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                      BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) override;
    STDMETHODIMP GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE**) override { return E_NOTIMPL; }
    STDMETHODIMP Freeze(DWORD, LONG, void*, DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP Unfreeze(DWORD) override { return E_NOTIMPL; }
    // Accepted, but the sink is not kept, so a container gets no view changes through it.
    STDMETHODIMP SetAdvise(DWORD, DWORD, IAdviseSink*) override { return S_OK; }
    STDMETHODIMP GetAdvise(DWORD*, DWORD*, IAdviseSink**) override { return E_NOTIMPL; }
    STDMETHODIMP GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) override;

    // IPersist, IPersistStreamInit, IPersistPropertyBag: nothing is persisted
    STDMETHODIMP GetClassID(CLSID* clsid) override;
    // S_FALSE means unchanged, so a container has no reason to ask for a save.
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(LPSTREAM) override { return S_OK; }
    STDMETHODIMP Save(LPSTREAM, BOOL) override { return S_OK; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER* size) override;
    // Success without any work: the defaults are set when the control is constructed.
    STDMETHODIMP InitNew() override { return S_OK; }
    // Values in the bag are not read, so a page has to set the properties from script.
    STDMETHODIMP Load(IPropertyBag*, IErrorLog*) override { return S_OK; }
    STDMETHODIMP Save(IPropertyBag*, BOOL, BOOL) override { return S_OK; }

    // IOleControl
    STDMETHODIMP GetControlInfo(CONTROLINFO* info) override;
    STDMETHODIMP OnMnemonic(MSG*) override { return S_OK; }
    STDMETHODIMP OnAmbientPropertyChange(DISPID) override { return S_OK; }
    // Accepted without effect: nothing here holds events back.
    STDMETHODIMP FreezeEvents(BOOL) override { return S_OK; }

private:
    HRESULT ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT position);

    UploadControlObject& control_;
    // A counted reference to the container, which usually holds the control in turn; SetClientSite
    // with null or Shut breaks that circle.
    Microsoft::WRL::ComPtr<IOleClientSite> site_;
    // Set once the site has agreed to the activation, and kept so that the same site hears of the
    // deactivation.
    Microsoft::WRL::ComPtr<IOleInPlaceSite> inPlaceSite_;
    // Owns the window; the control knows it only by a plain pointer as its face.
    std::unique_ptr<UploadControlWindow> window_;
    // Starts at the design size and changes only through SetExtent.
    SIZEL extent_;  // HIMETRIC
};

}  // namespace pelmora
