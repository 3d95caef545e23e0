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

}  // namespace pelmora
