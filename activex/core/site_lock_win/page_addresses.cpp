#include "activex/core/site_lock_win/page_addresses.h"

#include <docobj.h>
#include <exdisp.h>
#include <mshtml.h>
#include <oleidl.h>
#include <servprov.h>
#include <shlguid.h>
#include <wrl/client.h>

#include "common/win/com_owners.h"
#include "common/win/win_text.h"

using Microsoft::WRL::ComPtr;

namespace pelmora {
namespace {

// An address read through a getter: "" when the getter fails, so that a page that will not say
// where it is counts as a page with no address (and is refused), never as no page at all.
template <typename Getter>
std::wstring AddressFrom(Getter getter) {
    UniqueBstr address;
    if (FAILED(getter(address.out()))) return std::wstring();
    return FromBstr(address.get());
}

ComPtr<IHTMLDocument2> DocumentOf(IUnknown* site) {
    ComPtr<IHTMLDocument2> document;
    ComPtr<IOleClientSite> clientSite;
    if (SUCCEEDED(site->QueryInterface(IID_PPV_ARGS(&clientSite))) && clientSite) {
        ComPtr<IOleContainer> container;
        if (SUCCEEDED(clientSite->GetContainer(&container)) && container && SUCCEEDED(container.As(&document)) &&
            document)
            return document;
    }
    ComPtr<IServiceProvider> services;
    if (SUCCEEDED(site->QueryInterface(IID_PPV_ARGS(&services))) && services &&
        SUCCEEDED(services->QueryService(SID_SContainerDispatch, IID_PPV_ARGS(&document))) && document)
        return document;
    return nullptr;
}

ComPtr<IWebBrowser2> BrowserOf(IUnknown* site) {
    ComPtr<IServiceProvider> services;
    ComPtr<IWebBrowser2> browser;
    if (SUCCEEDED(site->QueryInterface(IID_PPV_ARGS(&services))) && services &&
        SUCCEEDED(services->QueryService(SID_SWebBrowserApp, IID_PPV_ARGS(&browser))) && browser)
        return browser;
    return nullptr;
}

}  // namespace

SiteAddresses AddressesOfSite(IUnknown* site) {
    SiteAddresses addresses;
    if (!site) return addresses;
    if (const ComPtr<IHTMLDocument2> document = DocumentOf(site))
        addresses.document = AddressFrom([&](BSTR* address) { return document->get_URL(address); });
    if (const ComPtr<IWebBrowser2> browser = BrowserOf(site))
        addresses.browser = AddressFrom([&](BSTR* address) { return browser->get_LocationURL(address); });
    return addresses;
}

}  // namespace pelmora
