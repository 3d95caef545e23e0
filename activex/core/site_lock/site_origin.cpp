/*
 * Brings scheme and host to one spelling, so that origins can be compared as plain text, and
 * writes an origin back for messages.
 */
#include "activex/core/site_lock/site_origin.h"

namespace pelmora {

uint32_t DefaultPort(const std::wstring& scheme) {
    if (scheme == L"http") return 80;
    if (scheme == L"https") return 443;
    return 0;
}

std::wstring AsciiLower(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

SiteOrigin NormalisedOrigin(const std::wstring& scheme, const std::wstring& host, uint32_t port) {
    SiteOrigin origin{AsciiLower(scheme), AsciiLower(host), port};
    if (!origin.host.empty() && origin.host.back() == L'.') origin.host.pop_back();
    return origin;
}

std::wstring OriginText(const SiteOrigin& origin) {
    if (origin.host.empty()) return origin.scheme + L":";
    std::wstring text = origin.scheme + L"://" + origin.host;
    if (origin.port != DefaultPort(origin.scheme)) text += L":" + std::to_wstring(origin.port);
    return text;
}

}  // namespace pelmora
