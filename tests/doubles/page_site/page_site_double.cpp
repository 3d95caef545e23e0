/*
 * Builds a COM site that leads callers to a document and a browser able to tell only their
 * address. MakePageSite creates a PageSite, which makes both objects at once from the spec. A
 * caller then reaches the document through GetContainer or QueryService, depending on the kind of
 * site, and the browser through QueryService. Each object counts its own references and deletes
 * itself at zero, and the site and its containers hold references that keep the document alive.
 */
#include "tests/doubles/page_site/page_site_double.h"

#include <docobj.h>
#include <exdisp.h>
#include <mshtml.h>
#include <oleidl.h>
#include <servprov.h>
#include <shlguid.h>

#include <atomic>
#include <vector>

#include "common/win/com_owners.h"
#include "common/win/win_text.h"
#include "tests/doubles/page_site/interface_slots.h"

using Microsoft::WRL::ComPtr;

namespace pelmora::testing {
namespace {

// An object of a large interface that answers only its address getter: its vtable is built at
// run time, every slot but IUnknown's and the getter's answering E_NOTIMPL. On x64 every member
// has the one calling convention, in which the caller cleans up, so one function that ignores
// its arguments can stand in any slot.
struct AddressObject {
    // Must stay the first field: a COM caller takes the first pointer in the object as its vtable.
    void** vtable;
    std::atomic<ULONG> references{1};
    IID iid;
    std::wstring address;
    bool fails = false;
    // Owns the memory that vtable points to, so it must not be resized once vtable is set.
    std::vector<void*> slots;
};

HRESULT STDMETHODCALLTYPE NotImplemented() { return E_NOTIMPL; }

HRESULT STDMETHODCALLTYPE AddressQueryInterface(AddressObject* self, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    // One pointer can serve all three because both interfaces used here derive from IDispatch, so
    // their vtables begin with the same slots.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == self->iid) {
        ++self->references;
        *object = self;
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE AddressAddRef(AddressObject* self) { return ++self->references; }

ULONG STDMETHODCALLTYPE AddressRelease(AddressObject* self) {
    // The count is kept in a local because the object may be gone by the time it is returned.
    const ULONG left = --self->references;
    if (left == 0) delete self;
    return left;
}

HRESULT STDMETHODCALLTYPE AddressGetter(AddressObject* self, BSTR* address) {
    if (!address) return E_POINTER;
    *address = nullptr;
    if (self->fails) return E_FAIL;
    *address = ToBstr(self->address);
    // A null BSTR is a valid empty string, so null means lack of memory only when the address is
    // not empty.
    return *address || self->address.empty() ? S_OK : E_OUTOFMEMORY;
}

ComPtr<IUnknown> MakeAddressObject(const IID& iid, const InterfaceSlots& slots, const std::wstring& address,
                                   bool fails) {
    // The values follow the order of the fields. The count starts at 1, the reference that the
    // returned pointer takes over.
    auto* object = new AddressObject{nullptr, {1}, iid, address, fails, {}};
    // Fills the whole table first, then replaces the four slots that answer. Slots are counted in
    // pointers, not bytes.
    object->slots.assign(slots.count, reinterpret_cast<void*>(&NotImplemented));
    object->slots[0] = reinterpret_cast<void*>(&AddressQueryInterface);
    object->slots[1] = reinterpret_cast<void*>(&AddressAddRef);
    object->slots[2] = reinterpret_cast<void*>(&AddressRelease);
    object->slots[slots.addressGetter] = reinterpret_cast<void*>(&AddressGetter);
    // Set only now, since assign allocates the storage it points to.
    object->vtable = object->slots.data();
    ComPtr<IUnknown> unknown;
    *unknown.GetAddressOf() = reinterpret_cast<IUnknown*>(object);  // its one reference (Attach would add one)
    return unknown;
}

// The container of the page's objects: the document, as the client site's GetContainer gives it.
class DocumentContainer final : public IOleContainer {
public:
    explicit DocumentContainer(ComPtr<IUnknown> document) : document_(std::move(document)) {}

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        // Passes on to the separate document object, which counts its own references and does not
        // lead back to this container.
        if (riid == IID_IHTMLDocument2) return document_->QueryInterface(riid, object);
        if (riid == IID_IUnknown || riid == IID_IParseDisplayName || riid == IID_IOleContainer) {
            *object = static_cast<IOleContainer*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    STDMETHODIMP ParseDisplayName(IBindCtx*, LPOLESTR, ULONG*, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP EnumObjects(DWORD, IEnumUnknown**) override { return E_NOTIMPL; }
    STDMETHODIMP LockContainer(BOOL) override { return S_OK; }

private:
    std::atomic<ULONG> references_{1};
    ComPtr<IUnknown> document_;
};

class PageSite final : public IOleClientSite, public IServiceProvider {
public:
    explicit PageSite(const PageSiteSpec& spec) : spec_(spec) {
        // An address that is present but empty still makes a document; only a missing value means
        // there is none.
        if (spec.document)
            document_ = MakeAddressObject(IID_IHTMLDocument2, kDocumentSlots, *spec.document, spec.addressesFail);
        if (spec.browser)
            browser_ = MakeAddressObject(IID_IWebBrowser2, kBrowserSlots, *spec.browser, spec.addressesFail);
    }

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // The class has two IUnknown bases. Always giving the one under IServiceProvider avoids an
        // ambiguous cast and keeps the identity pointer the same for each query.
        if (riid == IID_IUnknown || riid == IID_IServiceProvider)
            *object = static_cast<IServiceProvider*>(this);
        else if (riid == IID_IOleClientSite && !spec_.serviceProviderOnly)
            *object = static_cast<IOleClientSite*>(this);
        else
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

    // IOleClientSite
    STDMETHODIMP SaveObject() override { return S_OK; }
    STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** moniker) override {
        if (moniker) *moniker = nullptr;
        return E_NOTIMPL;
    }
    // Each call makes a new container, whose starting reference belongs to the caller. Without a
    // document there is no container.
    STDMETHODIMP GetContainer(IOleContainer** container) override {
        if (!container) return E_POINTER;
        *container = nullptr;
        if (!document_) return E_NOINTERFACE;
        *container = new DocumentContainer(document_);
        return S_OK;
    }
    STDMETHODIMP ShowObject() override { return S_OK; }
    STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
    STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IServiceProvider
    STDMETHODIMP QueryService(REFGUID service, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // The caller's interface is left to the browser object to judge, so asking for one it
        // lacks fails there.
        if (service == SID_SWebBrowserApp && browser_) return browser_->QueryInterface(riid, object);
        // An ordinary site refuses this service even when it has a document, so the caller has to
        // go through GetContainer.
        if (service == SID_SContainerDispatch && spec_.serviceProviderOnly && document_)
            return document_->QueryInterface(riid, object);
        return E_NOINTERFACE;
    }

private:
    std::atomic<ULONG> references_{1};
    PageSiteSpec spec_;
    ComPtr<IUnknown> document_;
    ComPtr<IUnknown> browser_;
};

}  // namespace

ComPtr<IUnknown> MakePageSite(const PageSiteSpec& spec) {
    // The new site's starting reference goes straight into the pointer without being counted
    // again. The cast picks the same base as QueryInterface does for IUnknown.
    ComPtr<IUnknown> site;
    *site.GetAddressOf() = static_cast<IServiceProvider*>(new PageSite(spec));
    return site;
}

}  // namespace pelmora::testing
