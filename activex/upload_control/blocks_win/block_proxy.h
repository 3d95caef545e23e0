#pragma once
// Which proxy a block goes through, as the browser would choose it for the page's own requests:
// the proxy its automatic configuration (a script found on the network or named by the user)
// gives for the block's address, and when that gives no answer, the user's fixed proxy or none.
#include <windows.h>
#include <winhttp.h>

#include <string>

#include "common/win/winhttp_owners.h"

namespace pelmora {

// The user's proxy settings, as the browser keeps them.
struct BrowserProxySettings {
    bool autoDetect = false;     // look for a configuration script on the network
    std::wstring autoConfigUrl;  // the configuration script the user named; "" for none
    std::wstring proxy;          // the fixed proxy; "" to go direct
    std::wstring bypass;         // the fixed proxy's exceptions

    // Without settings to read, the requests go direct.
    static BrowserProxySettings ForCurrentUser();
};

// A request's way out: through `proxy` unless it is "" (direct).
struct ProxyRoute {
    std::wstring proxy;
    std::wstring bypass;
    bool operator<(const ProxyRoute& other) const {
        return proxy != other.proxy ? proxy < other.proxy : bypass < other.bypass;
    }
};

class BlockProxyResolver {
public:
    // Throws WinError when the session that runs the configuration cannot be made.
    explicit BlockProxyResolver(BrowserProxySettings settings);

    // The route for `url`. Looking for a script on the network that finds none is not tried
    // again: on most networks there is none, and each look may wait on name lookups.
    ProxyRoute RouteFor(const std::wstring& url);

private:
    // The automatic configuration's answer for `url` found in one of the ways `flags` names.
    bool Resolve(const std::wstring& url, DWORD flags, ProxyRoute& route) const;

    BrowserProxySettings settings_;
    UniqueInternetHandle session_;
    bool detectionFailed_ = false;
};

}  // namespace pelmora
