/*
 * Answers a control's questions about its container from two stored values, a window and a
 * rectangle. One object plays every role, and InterfaceOf picks which base pointer a caller
 * receives. GetWindowContext hands the same object out again as the frame, and OnPosRectChange
 * replaces the rectangle that later calls to it report. Ambient properties are read through Invoke
 * by number, since names are not resolved.
 */
#include "tools/controlhost/host_win/container_site.h"

#include <olectl.h>

namespace pelmora {

void* ContainerSite::InterfaceOf(REFIID riid) noexcept {
    // Several bases derive from IUnknown; the answer for it must always be the same pointer,
    // because COM compares these to tell whether two interfaces belong to one object.
    if (riid == IID_IUnknown || riid == IID_IOleClientSite) return static_cast<IOleClientSite*>(this);
    // IOleWindow is a base of both the site and the frame, so the cast has to name one; either
    // leads to the same GetWindow.
    if (riid == IID_IOleWindow || riid == IID_IOleInPlaceSite) return static_cast<IOleInPlaceSite*>(this);
    if (riid == IID_IOleInPlaceUIWindow || riid == IID_IOleInPlaceFrame) return static_cast<IOleInPlaceFrame*>(this);
    if (riid == IID_IDispatch) return static_cast<IDispatch*>(this);
    return nullptr;
}

STDMETHODIMP ContainerSite::GetMoniker(DWORD, DWORD, IMoniker** moniker) {
    if (!moniker) return E_POINTER;
    *moniker = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP ContainerSite::GetContainer(IOleContainer** container) {
    if (!container) return E_POINTER;
    *container = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP ContainerSite::GetWindow(HWND* window) {
    if (!window) return E_POINTER;
    *window = window_;
    return S_OK;
}

STDMETHODIMP ContainerSite::GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, LPRECT position,
                                             LPRECT clip, LPOLEINPLACEFRAMEINFO frameInfo) {
    if (!frame || !document || !position || !clip) return E_POINTER;
    *frame = static_cast<IOleInPlaceFrame*>(this);
    // The caller receives a reference of its own and releases it later; without this the count
    // would drop too far.
    AddRef();
    *document = nullptr;  // the frame is the document window too
    *position = position_;
    *clip = position_;
    if (frameInfo) {
        frameInfo->cb = sizeof(OLEINPLACEFRAMEINFO);
        frameInfo->fMDIApp = FALSE;
        frameInfo->hwndFrame = window_;
        frameInfo->haccel = nullptr;
        frameInfo->cAccelEntries = 0;
    }
    return S_OK;
}

STDMETHODIMP ContainerSite::OnPosRectChange(LPCRECT position) {
    if (!position) return E_POINTER;
    position_ = *position;
    return S_OK;
}

STDMETHODIMP ContainerSite::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP ContainerSite::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                   UINT*) {
    // The flags are a bit set, so a read combined with DISPATCH_METHOD passes too.
    if (!(flags & DISPATCH_PROPERTYGET)) return DISP_E_MEMBERNOTFOUND;
    if (!result) return E_POINTER;
    VariantInit(result);
    switch (member) {
        case DISPID_AMBIENT_USERMODE:  // running, not being designed
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_TRUE;
            return S_OK;
        case DISPID_AMBIENT_LOCALEID:
            result->vt = VT_I4;
            result->lVal = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
            return S_OK;
        case DISPID_AMBIENT_BACKCOLOR:
            result->vt = VT_I4;
            // The high bit marks an index into the system colours: COLOR_WINDOW is 5, giving
            // 0x80000005.
            result->lVal = static_cast<LONG>(0x80000000 | COLOR_WINDOW);  // a system colour
            return S_OK;
        case DISPID_AMBIENT_FORECOLOR:
            result->vt = VT_I4;
            result->lVal = static_cast<LONG>(0x80000000 | COLOR_WINDOWTEXT);
            return S_OK;
        case DISPID_AMBIENT_MESSAGEREFLECT:
        case DISPID_AMBIENT_SHOWGRABHANDLES:
        case DISPID_AMBIENT_SHOWHATCHING:
            result->vt = VT_BOOL;
            result->boolVal = VARIANT_FALSE;
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

}  // namespace pelmora
