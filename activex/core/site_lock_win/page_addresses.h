#pragma once
// The addresses of the page that holds an object, as its site tells them: the document's and
// the browser's. Nothing for either when the site does not offer it.
#include <windows.h>
#include <unknwn.h>

#include <optional>
#include <string>

namespace pelmora {

struct SiteAddresses {
    std::optional<std::wstring> document;  // "" when the site has a document that gives no address
    std::optional<std::wstring> browser;   // likewise for the browser
};

// The document: the client site's container (IOleClientSite::GetContainer), or for a site that
// is only a service provider (the script engine's site of an object made by script), the
// container's document service (SID_SContainerDispatch); its IHTMLDocument2::get_URL.
// The browser: the site's SID_SWebBrowserApp service, its IWebBrowser2::get_LocationURL.
SiteAddresses AddressesOfSite(IUnknown* site);

}  // namespace pelmora
