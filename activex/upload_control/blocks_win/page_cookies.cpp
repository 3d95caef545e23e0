#include "activex/upload_control/blocks_win/page_cookies.h"

// Its own file: wininet.h and winhttp.h cannot be included together.
#include <windows.h>
#include <wininet.h>

#include <cwchar>

namespace pelmora {

std::wstring StoredCookiesFor(const std::wstring& url) {
    DWORD size = 0;  // characters, with the closing null
    // No cookie, or none to be had: the request goes without.
    if (!InternetGetCookieExW(url.c_str(), nullptr, nullptr, &size, INTERNET_COOKIE_HTTPONLY, nullptr) || size == 0)
        return L"";
    std::wstring cookies(size, L'\0');
    if (!InternetGetCookieExW(url.c_str(), nullptr, cookies.data(), &size, INTERNET_COOKIE_HTTPONLY, nullptr))
        return L"";
    cookies.resize(wcsnlen(cookies.c_str(), cookies.size()));
    return cookies;
}

void StoreCookieFrom(const std::wstring& url, const std::wstring& setCookie) {
    // The browser's own rules judge the cookie (its domain, path, the user's privacy settings): a
    // cookie they refuse is not kept, as it would not have been for the page's own request, and
    // the reply is no less an answer for it.
    InternetSetCookieExW(url.c_str(), nullptr, setCookie.c_str(), INTERNET_COOKIE_HTTPONLY, 0);
}

}  // namespace pelmora
