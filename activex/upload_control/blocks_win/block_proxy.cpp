#include "activex/upload_control/blocks_win/block_proxy.h"

#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

std::wstring TextOf(const wchar_t* text) { return text ? text : L""; }

}  // namespace

BrowserProxySettings BrowserProxySettings::ForCurrentUser() {
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG browser = {};
    BrowserProxySettings settings;
    if (!WinHttpGetIEProxyConfigForCurrentUser(&browser)) return settings;
    const UniqueHGlobal autoConfigUrl(reinterpret_cast<HGLOBAL>(browser.lpszAutoConfigUrl));
    const UniqueHGlobal proxy(reinterpret_cast<HGLOBAL>(browser.lpszProxy));
    const UniqueHGlobal bypass(reinterpret_cast<HGLOBAL>(browser.lpszProxyBypass));
    settings.autoDetect = browser.fAutoDetect != FALSE;
    settings.autoConfigUrl = TextOf(browser.lpszAutoConfigUrl);
    settings.proxy = TextOf(browser.lpszProxy);
    if (!settings.proxy.empty()) settings.bypass = TextOf(browser.lpszProxyBypass);
    return settings;
}

BlockProxyResolver::BlockProxyResolver(BrowserProxySettings settings) : settings_(std::move(settings)) {
    if (!settings_.autoDetect && settings_.autoConfigUrl.empty()) return;
    // A session of its own, synchronous: the configuration is run while the block waits to go.
    session_.reset(
        WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    ThrowLastErrorIf(!session_, L"WinHttpOpen(proxy configuration)");
}

ProxyRoute BlockProxyResolver::RouteFor(const std::wstring& url) {
    ProxyRoute route;
    // The browser's order: a script found on the network, then the one the user named. Each is
    // asked alone, as not every HTTP stack takes both in one call.
    if (settings_.autoDetect && !detectionFailed_) {
        if (Resolve(url, WINHTTP_AUTOPROXY_AUTO_DETECT, route)) return route;
        detectionFailed_ = GetLastError() == ERROR_WINHTTP_AUTODETECTION_FAILED;
    }
    if (!settings_.autoConfigUrl.empty() && Resolve(url, WINHTTP_AUTOPROXY_CONFIG_URL, route)) return route;
    // No answer (no script, one that cannot be fetched or run): as the browser does, the fixed
    // settings.
    return ProxyRoute{settings_.proxy, settings_.bypass};
}

bool BlockProxyResolver::Resolve(const std::wstring& url, DWORD flags, ProxyRoute& route) const {
    WINHTTP_AUTOPROXY_OPTIONS options = {};
    options.dwFlags = flags;
    options.dwAutoDetectFlags =
        flags == WINHTTP_AUTOPROXY_AUTO_DETECT ? WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A : 0;
    options.lpszAutoConfigUrl = flags == WINHTTP_AUTOPROXY_CONFIG_URL ? settings_.autoConfigUrl.c_str() : nullptr;
    // A script server that asks who the user is gets the user's logon, as the browser's does.
    options.fAutoLogonIfChallenged = TRUE;
    WINHTTP_PROXY_INFO answer = {};
    if (!WinHttpGetProxyForUrl(session_.get(), url.c_str(), &options, &answer)) return false;
    const UniqueHGlobal proxy(reinterpret_cast<HGLOBAL>(answer.lpszProxy));
    const UniqueHGlobal bypass(reinterpret_cast<HGLOBAL>(answer.lpszProxyBypass));
    route.proxy = answer.dwAccessType == WINHTTP_ACCESS_TYPE_NAMED_PROXY ? TextOf(answer.lpszProxy) : L"";
    route.bypass = route.proxy.empty() ? L"" : TextOf(answer.lpszProxyBypass);
    return true;
}

}  // namespace pelmora
