#pragma once
// The origin of a page: the scheme, host and port of its address, as the page's site lock
// compares them with the machine's allowed sites.
#include <cstdint>
#include <optional>
#include <string>

namespace pelmora {

struct SiteOrigin {
    std::wstring scheme;  // lower-case, without ":"
    std::wstring host;    // lower-case ASCII, no trailing dot; "" for an address without a host
    uint32_t port = 0;    // the address's port; the scheme's default when it names none
};

// The default port of the schemes an allowed site can name (http 80, https 443); 0 for others.
uint32_t DefaultPort(const std::wstring& scheme);

// The origin as compared: scheme and host lower-cased (ASCII letters only: hosts outside ASCII
// never equal an allowed site, which is written in ASCII), one trailing dot of the host dropped
// ("app.example.com." is the same host as "app.example.com").
SiteOrigin NormalisedOrigin(const std::wstring& scheme, const std::wstring& host, uint32_t port);

// How an origin is named to the page and the user: "https://app.example.com", with ":port" when
// the port is not the scheme's default; "scheme:" alone for an address without a host.
std::wstring OriginText(const SiteOrigin& origin);

// ASCII letters lower-cased, everything else as it is.
std::wstring AsciiLower(std::wstring text);

}  // namespace pelmora
