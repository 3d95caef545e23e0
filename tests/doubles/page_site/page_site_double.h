#pragma once
// A stand-in for the browser's side of an object's page: a site that tells the addresses of a
// document and a browser, the way a browser's site does, for tests of what an object does on
// which page. The document and the browser answer their address and nothing else.
#include <windows.h>
#include <wrl/client.h>

#include <optional>
#include <string>

namespace pelmora::testing {

struct PageSiteSpec {
    std::optional<std::wstring> document;  // the document's address (IHTMLDocument2::get_URL); nothing: no document
    std::optional<std::wstring> browser;   // the browser's address (IWebBrowser2::get_LocationURL); nothing: no browser
    // The site of an object made by page script: a service provider only, no client site; the
    // document is its SID_SContainerDispatch service.
    bool serviceProviderOnly = false;
    // The getters fail instead of answering.
    bool addressesFail = false;
};

// The site, as IUnknown; it also answers IOleClientSite (unless serviceProviderOnly) and
// IServiceProvider.
Microsoft::WRL::ComPtr<IUnknown> MakePageSite(const PageSiteSpec& spec);

}  // namespace pelmora::testing
