/*
 * Turns allowed-site entries into a scheme, host, port and subdomain flag, and decides whether a
 * page's origin matches one of them. ParseAllowedSite does the checking, and AllowedSiteText
 * writes its result back in one normal form, which the add and remove functions compare so that
 * different spellings count as one site. Reading a stored list skips malformed entries, while a
 * command that adds or removes sites throws on the first one. The functions share no state: the
 * edits take the stored list and return a new one.
 */
#include "activex/core/site_lock/allowed_sites.h"

#include <algorithm>
#include <stdexcept>

#include "activex/core/general/text_functions.h"
#include "activex/core/site_lock/site_origin.h"

namespace pelmora {
namespace {

constexpr size_t kLongestHost = 253;  // what DNS allows, without the trailing dot
constexpr size_t kLongestLabel = 63;

std::vector<std::wstring> Labels(const std::wstring& host) { return SplitText(host, L"."); }

bool AllDigits(const std::wstring& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

bool IsIpv4(const std::vector<std::wstring>& labels) {
    if (labels.size() != 4) return false;
    for (const std::wstring& label : labels) {
        if (!AllDigits(label) || label.size() > 3 || (label.size() > 1 && label[0] == L'0')) return false;
        if (std::stoi(label) > 255) return false;
    }
    return true;
}

// Accepts lower case only, so the host must be lowered first, as ParseAllowedSite does. Characters
// outside ASCII are refused; an underscore is allowed.
bool IsDnsLabel(const std::wstring& label) {
    if (label.empty() || label.size() > kLongestLabel) return false;
    if (label.front() == L'-' || label.back() == L'-') return false;
    return std::all_of(label.begin(), label.end(), [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'-' || c == L'_';
    });
}

enum class HostKind { Malformed, Name, Ipv4 };

HostKind KindOfHost(const std::wstring& host) {
    if (host.empty() || host.size() > kLongestHost) return HostKind::Malformed;
    const std::vector<std::wstring> labels = Labels(host);
    // A host made of numbers alone is an IPv4 address or nothing: "1.2.3" is malformed. An empty
    // list would also end here, so labels.back() below has an element.
    if (std::all_of(labels.begin(), labels.end(), AllDigits))
        return IsIpv4(labels) ? HostKind::Ipv4 : HostKind::Malformed;
    // A name whose last label is a number would be read as an address by some resolvers.
    if (AllDigits(labels.back())) return HostKind::Malformed;
    return std::all_of(labels.begin(), labels.end(), IsDnsLabel) ? HostKind::Name : HostKind::Malformed;
}

std::optional<uint32_t> ParsePort(const std::wstring& text) {
    // Five digits at most keep std::stoul far from overflow; 65536 and 0 are then refused by
    // value.
    if (!AllDigits(text) || text.size() > 5) return std::nullopt;
    const unsigned long port = std::stoul(text);
    if (port == 0 || port > 65535) return std::nullopt;
    return static_cast<uint32_t>(port);
}

std::string Utf8Of(const std::wstring& text) {
    std::string result;
    for (const wchar_t c : text) result += c < 0x80 ? static_cast<char>(c) : '?';  // for a message only
    return result;
}

AllowedSite ParseOrThrow(const std::wstring& entry) {
    if (std::optional<AllowedSite> site = ParseAllowedSite(entry)) return *site;
    throw std::invalid_argument("Not an allowed-site entry (scheme://host:port): " + Utf8Of(entry));
}

}  // namespace

std::optional<AllowedSite> ParseAllowedSite(const std::wstring& entry) {
    std::wstring rest = AsciiLower(entry);
    AllowedSite site;
    site.scheme = L"https";
    // An entry without a scheme means https; one with a scheme other than http or https is
    // refused.
    const size_t schemeEnd = rest.find(L"://");
    if (schemeEnd != std::wstring::npos) {
        site.scheme = rest.substr(0, schemeEnd);
        if (site.scheme != L"http" && site.scheme != L"https") return std::nullopt;
        rest.erase(0, schemeEnd + 3);
    }
    if (!rest.empty() && rest.back() == L'/') rest.pop_back();  // "https://app.example.com/" names the site too
    site.port = DefaultPort(site.scheme);
    // Everything after the first colon must be a port, so "host:" and an IPv6 address such as
    // "[::1]" are refused.
    const size_t colon = rest.find(L':');
    if (colon != std::wstring::npos) {
        const std::optional<uint32_t> port = ParsePort(rest.substr(colon + 1));
        if (!port) return std::nullopt;
        site.port = *port;
        rest.erase(colon);
    }
    if (rest.compare(0, 2, L"*.") == 0) {
        site.subdomains = true;
        rest.erase(0, 2);
    }
    // Drops the one dot of a fully qualified name. The port is already gone by now, so
    // "app.example.com.:8443" works too.
    if (!rest.empty() && rest.back() == L'.') rest.pop_back();
    const HostKind kind = KindOfHost(rest);
    if (kind == HostKind::Malformed) return std::nullopt;
    // "*.com" would allow a whole top-level domain, and subdomains of an address are none.
    if (site.subdomains && (kind == HostKind::Ipv4 || Labels(rest).size() < 2)) return std::nullopt;
    site.host = rest;
    return site;
}

std::wstring AllowedSiteText(const AllowedSite& site) {
    std::wstring text = site.scheme + L"://" + (site.subdomains ? L"*." : L"") + site.host;
    if (site.port != DefaultPort(site.scheme)) text += L":" + std::to_wstring(site.port);
    return text;
}

std::vector<AllowedSite> ReadAllowedSites(const std::vector<std::wstring>& entries) {
    std::vector<AllowedSite> sites;
    for (const std::wstring& entry : entries)
        if (std::optional<AllowedSite> site = ParseAllowedSite(entry)) sites.push_back(std::move(*site));
    return sites;
}

bool AllowsOrigin(const std::vector<AllowedSite>& sites, const SiteOrigin& origin) {
    if (origin.host.empty()) return false;
    // Scheme and port must match exactly, and text is compared without folding case, so the origin
    // must come in lower case.
    return std::any_of(sites.begin(), sites.end(), [&](const AllowedSite& site) {
        if (site.scheme != origin.scheme || site.port != origin.port) return false;
        if (!site.subdomains) return origin.host == site.host;
        // The leading dot keeps the match on a label border: "*.example.com" allows
        // "a.example.com", but neither "example.com" nor "badexample.com".
        const std::wstring suffix = L"." + site.host;
        return origin.host.size() > suffix.size() &&
               origin.host.compare(origin.host.size() - suffix.size(), suffix.size(), suffix) == 0;
    });
}

std::vector<std::wstring> SplitSiteCommand(const std::wstring& command) {
    std::vector<std::wstring> entries;
    std::wstring piece;
    // The added space closes the last piece, which would otherwise be lost.
    for (const wchar_t c : command + L" ") {
        if (c == L' ' || c == L'\t' || c == L',' || c == L';' || c == L'\r' || c == L'\n') {
            if (!piece.empty()) entries.push_back(piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    return entries;
}

std::vector<std::wstring> WithSitesAdded(const std::vector<std::wstring>& stored, const std::wstring& command) {
    std::vector<std::wstring> present;  // the one form of every well-formed entry of the list
    for (const std::wstring& entry : stored)
        if (const std::optional<AllowedSite> site = ParseAllowedSite(entry)) present.push_back(AllowedSiteText(*site));
    // The stored entries are kept as they are written, malformed ones included; only the added
    // ones take the normal form.
    std::vector<std::wstring> list = stored;
    for (const std::wstring& entry : SplitSiteCommand(command)) {
        const std::wstring text = AllowedSiteText(ParseOrThrow(entry));  // throws before the list is handed back
        if (std::find(present.begin(), present.end(), text) != present.end()) continue;
        // Remembered at once, so a site named twice in one command is added once.
        present.push_back(text);
        list.push_back(text);
    }
    return list;
}

std::vector<std::wstring> WithSitesRemoved(const std::vector<std::wstring>& stored, const std::wstring& command) {
    std::vector<std::wstring> removed;
    // The whole command is parsed before any entry is dropped, so one malformed piece throws and
    // no list is returned.
    for (const std::wstring& entry : SplitSiteCommand(command)) removed.push_back(AllowedSiteText(ParseOrThrow(entry)));
    std::vector<std::wstring> list;
    for (const std::wstring& entry : stored) {
        const std::optional<AllowedSite> site = ParseAllowedSite(entry);
        if (site && std::find(removed.begin(), removed.end(), AllowedSiteText(*site)) != removed.end()) continue;
        list.push_back(entry);
    }
    return list;
}

}  // namespace pelmora
