/*
 * Works on addresses as plain text, without a full URL parser. PageBaseUrl yields a folder without
 * a trailing slash, and ResolveUrl relies on that form when it joins a link to it.
 */
#include "activex/core/quick_format/resolve_url.h"

#include "activex/core/general/text_functions.h"

namespace pelmora {
namespace {

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.rfind(prefix, 0) == 0; }

// Scheme and host with any port: "http://h:8080".
std::wstring RootOf(const std::wstring& base, size_t schemeEnd) {
    // Skips "://"; with no later slash the whole base is the root.
    const size_t pathStart = base.find(L'/', schemeEnd + 3);
    return base.substr(0, pathStart);
}

bool IsWebScheme(const std::wstring& scheme) {
    const std::wstring lower = ToLowerText(scheme);
    return lower == L"http" || lower == L"https";
}

}  // namespace

std::wstring PageBaseUrl(const std::wstring& pageUrl) {
    const size_t schemeEnd = pageUrl.find(L"://");
    if (schemeEnd == std::wstring::npos) return std::wstring();
    const std::wstring address = pageUrl.substr(0, pageUrl.find_first_of(L"?#", schemeEnd + 3));
    const size_t lastSlash = address.rfind(L'/');
    if (lastSlash < schemeEnd + 3) return address;  // no path after the host
    return address.substr(0, lastSlash);
}

std::wstring ResolveUrl(const std::wstring& base, const std::wstring& href) {
    const size_t schemeEnd = base.find(L"://");
    if (schemeEnd == std::wstring::npos || !IsWebScheme(base.substr(0, schemeEnd))) return std::wstring();

    const size_t hrefScheme = href.find(L"://");
    // A "://" after a slash, "?" or "#" is part of a path or query, not a scheme.
    if (hrefScheme != std::wstring::npos && href.find_first_of(L"/?#") > hrefScheme)
        return IsWebScheme(href.substr(0, hrefScheme)) ? href : std::wstring();
    if (StartsWith(href, L"//")) return base.substr(0, schemeEnd) + L":" + href;

    const std::wstring root = RootOf(base, schemeEnd);
    if (StartsWith(href, L"/")) return root + href;
    if (StartsWith(href, L"./")) return base + href.substr(1);

    std::wstring folder = base;
    std::wstring rest = href;
    while (StartsWith(rest, L"../")) {
        if (folder.size() > root.size()) folder.erase(folder.rfind(L'/'));
        rest.erase(0, 3);
    }
    return folder + L"/" + rest;
}

}  // namespace pelmora
