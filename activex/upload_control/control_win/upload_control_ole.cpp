/*
 * Answers a container that embeds, activates, sizes, draws and closes the upload control.
 * Reference counting and interface queries go to the control, which in turn asks InterfaceOf for
 * the ids it does not know itself. A container gives its client site and then activates through
 * DoVerb, which makes the window; InPlaceDeactivate destroys the window and tells the site, and
 * Close does the same before it closes the control. Whether window_ is set is the only mark of the
 * active state, and showing, drawing and moving depend on it.
 */
#include "activex/upload_control/control_win/upload_control_ole.h"

#include <olectl.h>

#include "activex/core/general_win/com_errors.h"
#include "activex/upload_control/control_win/upload_control_object.h"
#include "activex/upload_control/control_win/upload_control_window.h"
#include "common/win/com_owners.h"

namespace pelmora {
namespace {

// The control's design size, 563 x 368 pixels, in HIMETRIC (0.01 mm) at 96 dots per inch.
constexpr LONG kDesignWidth = 563 * 2540 / 96;
// An inch has 2540 units, so the width comes to 14896 and the height to 9736. Multiplying first
// matters: 2540 / 96 alone would be cut to 26 and give a height of only 9568.
constexpr LONG kDesignHeight = 368 * 2540 / 96;

// OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
// OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST, as registered.
constexpr DWORD kMiscStatus = 131473;

}  // namespace

// The control is held by plain reference. It owns this object, so a counted reference back would
// keep both alive for good.
UploadControlOle::UploadControlOle(UploadControlObject& control)
    : control_(control), extent_{kDesignWidth, kDesignHeight} {}

UploadControlOle::~UploadControlOle() = default;

void* UploadControlOle::InterfaceOf(REFIID riid) {
    if (riid == IID_IOleObject) return static_cast<IOleObject*>(this);
    // IOleInPlaceActiveObject derives from IOleWindow too, so the cast has to name one of the two
    // bases; GetWindow is the same method through either.
    if (riid == IID_IOleWindow || riid == IID_IOleInPlaceObject) return static_cast<IOleInPlaceObject*>(this);
    if (riid == IID_IOleInPlaceActiveObject) return static_cast<IOleInPlaceActiveObject*>(this);
    if (riid == IID_IViewObject || riid == IID_IViewObject2) return static_cast<IViewObject2*>(this);
    // Both persistence interfaces derive from IPersist; the stream one stands for it here.
    if (riid == IID_IPersist || riid == IID_IPersistStreamInit) return static_cast<IPersistStreamInit*>(this);
    if (riid == IID_IPersistPropertyBag) return static_cast<IPersistPropertyBag*>(this);
    if (riid == IID_IOleControl) return static_cast<IOleControl*>(this);
    return nullptr;
}

// Does not tell the site about the deactivation. When the host calls Close, InPlaceDeactivate has
// done so already and only site_ is left to drop.
void UploadControlOle::Shut() {
    window_.reset();
    inPlaceSite_.Reset();
    site_.Reset();
}

// All interfaces of this object have to lead back to the control's one identity and one count, or
// a container could hold an interface of a control that is gone.
STDMETHODIMP UploadControlOle::QueryInterface(REFIID riid, void** object) {
    return control_.QueryInterface(riid, object);
}
STDMETHODIMP_(ULONG) UploadControlOle::AddRef() { return control_.AddRef(); }
STDMETHODIMP_(ULONG) UploadControlOle::Release() { return control_.Release(); }

STDMETHODIMP UploadControlOle::SetClientSite(IOleClientSite* site) {
    // A null site is valid: the container takes its site back this way, and the control is told of
    // that as well.
    site_ = site;
    // The page a control embedded by an <object> tag serves is its client site's.
    return GuardedCall(IID_IOleObject, [&] {
        control_.PageChanged(site);
        return S_OK;
    });
}

STDMETHODIMP UploadControlOle::GetClientSite(IOleClientSite** site) {
    if (!site) return E_POINTER;
    *site = site_.Get();
    // Without a site the call still succeeds and answers null.
    if (*site) (*site)->AddRef();
    return S_OK;
}

STDMETHODIMP UploadControlOle::Close(DWORD) {
    // The host takes the control down: also during a run (the run is stopped with it).
    const Microsoft::WRL::ComPtr<IUnknown> keep(static_cast<IOleObject*>(this));
    return GuardedCallback<HRESULT>(E_UNEXPECTED, [&] {
        // Comes before the control's own Close, which drops the sites: the in-place site can only
        // be told while it is still held. The save option is ignored because nothing is persisted.
        InPlaceDeactivate();
        control_.Close();
        return S_OK;
    });
}

STDMETHODIMP UploadControlOle::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (moniker) *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP UploadControlOle::GetClipboardData(DWORD, IDataObject** data) {
    if (data) *data = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP UploadControlOle::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND parent, LPCRECT position) {
    switch (verb) {
        // All four verbs end in the same state, since the control keeps no separate UI-active
        // state.
        case OLEIVERB_PRIMARY:
        case OLEIVERB_SHOW:
        case OLEIVERB_INPLACEACTIVATE:
        case OLEIVERB_UIACTIVATE:
            return GuardedCall(IID_IOleObject, [&] { return ActivateInPlace(site, parent, position); });
        case OLEIVERB_HIDE:
            // The window is kept, so a later show verb only makes it visible again and does not
            // ask the site anew.
            if (window_) ShowWindow(window_->Window(), SW_HIDE);  // the answer is the old state
            return S_OK;
        default:
            // This is a success code, so a caller that tests only FAILED does not notice that the
            // verb was unknown.
            return OLEOBJ_S_INVALIDVERB;
    }
}

HRESULT UploadControlOle::ActivateInPlace(IOleClientSite* site, HWND parent, LPCRECT position) {
    if (window_) {
        ShowWindow(window_->Window(), SW_SHOW);  // the answer is the old state
        return S_OK;
    }
    // A container may hand over its site only here, or a different one than before; the decision
    // about the page has to be made again for it.
    if (site && site != site_.Get()) {
        site_ = site;
        control_.PageChanged(site);
    }
    if (!site_) return E_UNEXPECTED;
    Microsoft::WRL::ComPtr<IOleInPlaceSite> inPlace;
    if (FAILED(site_.As(&inPlace))) return E_NOINTERFACE;
    // A site refuses with S_FALSE, which FAILED would let through, so the test is for S_OK
    // exactly.
    if (inPlace->CanInPlaceActivate() != S_OK) return E_FAIL;
    HRESULT result = inPlace->OnInPlaceActivate();
    if (FAILED(result)) return result;
    inPlaceSite_ = inPlace;
    HWND window = parent;
    // The parent given with the verb comes first; the site is asked only when there is none.
    if (!window && FAILED(inPlace->GetWindow(&window))) return E_FAIL;
    RECT where{};
    if (position) {
        where = *position;
    } else {
        Microsoft::WRL::ComPtr<IOleInPlaceFrame> frame;
        Microsoft::WRL::ComPtr<IOleInPlaceUIWindow> document;
        RECT clip{};
        // The first member is the structure's own size, which the caller has to fill in before the
        // call.
        OLEINPLACEFRAMEINFO frameInfo{sizeof(OLEINPLACEFRAMEINFO)};
        result = inPlace->GetWindowContext(&frame, &document, &where, &clip, &frameInfo);
        if (FAILED(result)) return result;
    }
    // Made last, so window_ stays null when any earlier step fails and the control still counts as
    // inactive.
    window_ = std::make_unique<UploadControlWindow>(control_, window, where);
    return S_OK;
}

STDMETHODIMP UploadControlOle::EnumVerbs(IEnumOLEVERB** verbs) {
    if (verbs) *verbs = nullptr;
    return OLEOBJ_E_NOVERBS;
}

STDMETHODIMP UploadControlOle::GetUserClassID(CLSID* clsid) { return GetClassID(clsid); }

STDMETHODIMP UploadControlOle::GetUserType(DWORD, LPOLESTR* type) {
    if (type) *type = nullptr;
    // Sends the container to the registry for the type name.
    return OLE_S_USEREG;
}

STDMETHODIMP UploadControlOle::SetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    // Only stored and given back; the window itself is moved by SetObjectRects.
    extent_ = *size;
    return S_OK;
}

STDMETHODIMP UploadControlOle::GetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    *size = extent_;
    return S_OK;
}

STDMETHODIMP UploadControlOle::Advise(IAdviseSink*, DWORD* connection) {
    if (connection) *connection = 0;
    return E_NOTIMPL;
}

STDMETHODIMP UploadControlOle::EnumAdvise(IEnumSTATDATA** advises) {
    if (advises) *advises = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP UploadControlOle::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = kMiscStatus;
    return S_OK;
}

STDMETHODIMP UploadControlOle::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = window_ ? window_->Window() : nullptr;
    return *window ? S_OK : E_FAIL;
}

STDMETHODIMP UploadControlOle::InPlaceDeactivate() {
    if (!window_) return S_OK;
    return GuardedCallback<HRESULT>(E_UNEXPECTED, [&] {
        window_.reset();
        // Moving the site into a local leaves the member empty before the site is called, so a
        // call that comes back from it finds neither window nor site. The reference is dropped at
        // the end of the block.
        if (const Microsoft::WRL::ComPtr<IOleInPlaceSite> site = std::move(inPlaceSite_)) {
            site->OnInPlaceDeactivate();  // the site's answer changes nothing: the window is gone
        }
        return S_OK;
    });
}

STDMETHODIMP UploadControlOle::SetObjectRects(LPCRECT position, LPCRECT) {
    if (!position) return E_POINTER;
    // MoveWindow wants a width and a height, not the far corner: left 10, top 10, right 573,
    // bottom 378 gives 563 x 368. Without a window the rectangle is not remembered; activation
    // gets its own.
    if (window_ && !MoveWindow(window_->Window(), position->left, position->top, position->right - position->left,
                               position->bottom - position->top, TRUE))
        return HRESULT_FROM_WIN32(GetLastError());
    return S_OK;
}

STDMETHODIMP UploadControlOle::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC dc, LPCRECTL bounds, LPCRECTL,
                                    BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!dc || !bounds) return E_INVALIDARG;
    // An active control paints itself; an inactive one shows its surface.
    if (window_) return S_OK;
    return GuardedCall(IID_IViewObject, [&] {
        // FillRect takes a RECT while the container passes a RECTL, so the four edges are copied.
        const RECT box{bounds->left, bounds->top, bounds->right, bounds->bottom};
        const UniqueBrush brush(CreateSolidBrush(RGB(212, 208, 200)));
        ThrowLastErrorIfNull(brush.get(), L"CreateSolidBrush(upload control drawing)");
        ThrowLastErrorIf(!FillRect(dc, &box, brush.get()), L"FillRect(upload control drawing)");
        return S_OK;
    });
}

// IOleObject and IViewObject2 each ask for the extent with different parameters; both get the same
// stored size.
STDMETHODIMP UploadControlOle::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, LPSIZEL size) {
    return GetExtent(aspect, size);
}

STDMETHODIMP UploadControlOle::GetClassID(CLSID* clsid) {
    if (!clsid) return E_POINTER;
    *clsid = CLSID_PelmoraMFU5;
    return S_OK;
}

STDMETHODIMP UploadControlOle::GetSizeMax(ULARGE_INTEGER* size) {
    if (!size) return E_POINTER;
    // Zero bytes, in keeping with Save, which writes nothing.
    size->QuadPart = 0;
    return S_OK;
}

STDMETHODIMP UploadControlOle::GetControlInfo(CONTROLINFO* info) {
    if (!info) return E_POINTER;
    info->hAccel = nullptr;  // no keyboard mnemonics
    info->cAccel = 0;
    // No flags, so the control lays no claim to the Enter and Esc keys.
    info->dwFlags = 0;
    return S_OK;
}

}  // namespace pelmora
