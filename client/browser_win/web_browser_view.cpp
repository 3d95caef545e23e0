#include "client/browser_win/web_browser_view.h"

#include <exdisp.h>
#include <ole2.h>
#include <oleidl.h>
#include <wrl/client.h>

#include "common/win/com_object.h"
#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora::traydesk {
namespace {

using Microsoft::WRL::ComPtr;

// The container side of in-place activation: the client site, the in-place site and the frame,
// all of them the one parent window. Nothing here allocates or throws.
class BrowserSite final : public ComObject<IOleClientSite, IOleInPlaceSite, IOleInPlaceFrame> {
public:
    explicit BrowserSite(HWND parent) : parent_(parent) {}
    void SetArea(const RECT& area) { area_ = area; }

    // IOleClientSite
    STDMETHODIMP SaveObject() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) noexcept override {
        if (moniker) *moniker = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP GetContainer(IOleContainer** container) noexcept override {
        if (container) *container = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP ShowObject() noexcept override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() noexcept override { return E_NOTIMPL; }

    // IOleWindow (of the in-place site and of the frame)
    STDMETHODIMP GetWindow(HWND* window) noexcept override {
        if (!window) return E_POINTER;
        *window = parent_;
        return S_OK;
    }
    STDMETHODIMP ContextSensitiveHelp(BOOL) noexcept override { return E_NOTIMPL; }

    // IOleInPlaceSite
    STDMETHODIMP CanInPlaceActivate() noexcept override { return S_OK; }
    STDMETHODIMP OnInPlaceActivate() noexcept override { return S_OK; }
    STDMETHODIMP OnUIActivate() noexcept override { return S_OK; }
    STDMETHODIMP GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position, RECT* clip,
                                  OLEINPLACEFRAMEINFO* frameInfo) noexcept override {
        if (!frame || !document || !position || !clip || !frameInfo) return E_POINTER;
        *frame = static_cast<IOleInPlaceFrame*>(this);
        AddRef();
        *document = nullptr;  // the frame is the only window
        *position = area_;
        *clip = area_;
        frameInfo->fMDIApp = FALSE;
        frameInfo->hwndFrame = parent_;
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
        return S_OK;
    }
    STDMETHODIMP Scroll(SIZE) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP OnUIDeactivate(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP OnInPlaceDeactivate() noexcept override { return S_OK; }
    STDMETHODIMP DiscardUndoState() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP DeactivateAndUndo() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP OnPosRectChange(LPCRECT) noexcept override { return S_OK; }  // the window decides the place

    // IOleInPlaceUIWindow
    STDMETHODIMP GetBorder(LPRECT) noexcept override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP RequestBorderSpace(LPCBORDERWIDTHS) noexcept override { return INPLACE_E_NOTOOLSPACE; }
    STDMETHODIMP SetBorderSpace(LPCBORDERWIDTHS) noexcept override { return S_OK; }
    STDMETHODIMP SetActiveObject(IOleInPlaceActiveObject*, LPCOLESTR) noexcept override { return S_OK; }

    // IOleInPlaceFrame
    STDMETHODIMP InsertMenus(HMENU, LPOLEMENUGROUPWIDTHS) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetMenu(HMENU, HOLEMENU, HWND) noexcept override { return S_OK; }
    STDMETHODIMP RemoveMenus(HMENU) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP SetStatusText(LPCOLESTR) noexcept override { return S_OK; }
    STDMETHODIMP EnableModeless(BOOL) noexcept override { return S_OK; }
    STDMETHODIMP TranslateAccelerator(LPMSG, WORD) noexcept override { return S_FALSE; }

private:
    ~BrowserSite() override = default;
    void* InterfaceOf(REFIID iid) noexcept override {
        if (iid == IID_IUnknown || iid == IID_IOleClientSite) return static_cast<IOleClientSite*>(this);
        if (iid == IID_IOleWindow || iid == IID_IOleInPlaceSite) return static_cast<IOleInPlaceSite*>(this);
        if (iid == IID_IOleInPlaceUIWindow || iid == IID_IOleInPlaceFrame) return static_cast<IOleInPlaceFrame*>(this);
        return nullptr;
    }

    HWND parent_;
    RECT area_ = {};
};

class WebBrowserView final : public BrowserView {
public:
    explicit WebBrowserView(HWND parent) : parent_(parent), site_(MakeComObject<BrowserSite>(parent)) {}
    WebBrowserView(const WebBrowserView&) = delete;
    WebBrowserView& operator=(const WebBrowserView&) = delete;
    ~WebBrowserView() override {
        if (!object_) return;
        // Deactivates and lets the control go; nothing is left to do when either refuses.
        object_->Close(OLECLOSE_NOSAVE);
        object_->SetClientSite(nullptr);
    }

    // In-place activation: the control creates its window inside the parent's client area.
    void Activate() {
        ThrowIfFailed(CoCreateInstance(CLSID_WebBrowser, nullptr, CLSCTX_INPROC_SERVER, IID_IOleObject,
                                       reinterpret_cast<void**>(object_.GetAddressOf())),
                      L"Create the web browser");
        IOleClientSite* clientSite = site_.Get();
        ThrowIfFailed(object_->SetClientSite(clientSite), L"Give the web browser its site");
        RECT area = {};
        ThrowLastErrorIf(!GetClientRect(parent_, &area), L"GetClientRect");
        site_->SetArea(area);
        ThrowIfFailed(object_->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, clientSite, 0, parent_, &area),
                      L"Activate the web browser");
        ThrowIfFailed(object_.As(&browser_), L"Web browser interface");
        ThrowIfFailed(object_.As(&inPlace_), L"Web browser in-place interface");
        ThrowIfFailed(inPlace_->GetWindow(&window_), L"Web browser window");
        // Keyboard handling is a nicety: a control without it still shows pages.
        if (FAILED(object_.As(&active_))) active_.Reset();
        Show(false);
    }

    void Navigate(const std::wstring& url) override {
        UniqueBstr address(ToBstr(url));
        if (!address) ThrowHresult(E_OUTOFMEMORY, L"Navigate");
        UniqueVariant none;  // no flags, frame, post data or headers
        ThrowIfFailed(browser_->Navigate(address.get(), none.get(), none.get(), none.get(), none.get()), L"Navigate");
    }

    void Show(bool visible) override { ShowWindow(window_, visible ? SW_SHOW : SW_HIDE); }  // answers the old state

    void Resize(const RECT& area) override {
        site_->SetArea(area);
        ThrowIfFailed(inPlace_->SetObjectRects(&area, &area), L"Place the web browser");
    }

    bool TranslateKeyboard(MSG& message) override {
        if (!active_ || message.message < WM_KEYFIRST || message.message > WM_KEYLAST) return false;
        return active_->TranslateAccelerator(&message) == S_OK;
    }

private:
    HWND parent_;
    ComPtr<BrowserSite> site_;
    ComPtr<IOleObject> object_;
    ComPtr<IWebBrowser2> browser_;
    ComPtr<IOleInPlaceObject> inPlace_;
    ComPtr<IOleInPlaceActiveObject> active_;
    HWND window_ = nullptr;  // the control's own window, owned by the control
};

}  // namespace

std::unique_ptr<BrowserView> CreateWebBrowserView(HWND parent) {
    auto view = std::make_unique<WebBrowserView>(parent);
    view->Activate();  // a failure here closes the half-made control on the way out
    return view;
}

}  // namespace pelmora::traydesk
