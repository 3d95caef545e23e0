#pragma once
// The machine's list of sites allowed to use the library, as its administrator writes it: one
// entry per site, a host with an optional scheme and port:
//
//     app.example.com              https://app.example.com on port 443 (https is the default)
//     http://intranet.example.com  http must be named to be allowed
//     https://*.example.com:8443   every subdomain of example.com (not example.com itself), port 8443
//
// An entry that does not read as one of these is malformed and allows nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activex/core/site_lock/site_origin.h"

namespace pelmora {

struct AllowedSite {
    std::wstring scheme;      // "http" or "https"
    std::wstring host;        // lower-case, no trailing dot; for subdomains, the host below "*."
    bool subdomains = false;  // written "*.host"
    uint32_t port = 0;        // as written, or the scheme's default
};

// The entry read strictly; nothing when it is malformed (another scheme, a path, user
// information, a bad port, a host that is not a DNS name or an IPv4 address, "*" anywhere but as
// the whole first label, or "*." over fewer than two labels or over an IPv4 address).
std::optional<AllowedSite> ParseAllowedSite(const std::wstring& entry);

// The entry written the one way a list keeps it: "https://*.example.com:8443", the port only
// when it is not the scheme's default.
std::wstring AllowedSiteText(const AllowedSite& site);

// The well-formed entries of a stored list; malformed ones are left out.
std::vector<AllowedSite> ReadAllowedSites(const std::vector<std::wstring>& entries);

// True when an entry allows the origin: same scheme, same port, and the same host, or for a
// subdomain entry a host that ends in "." and the entry's host.
bool AllowsOrigin(const std::vector<AllowedSite>& sites, const SiteOrigin& origin);

// The entries of an installer's command ("https://a.example.com, *.b.example.com"): split at
// blanks, commas and semicolons, empty pieces dropped.
std::vector<std::wstring> SplitSiteCommand(const std::wstring& command);

// A stored list with the command's entries added (install: each written in its one form, after
// the stored ones, unless the list has it already) or taken out (uninstall: every stored entry
// that names the same site). Throws std::invalid_argument naming the
// first malformed entry of the command, and then changes nothing. The stored list's other
// entries, malformed ones included, stay as they are.
std::vector<std::wstring> WithSitesAdded(const std::vector<std::wstring>& stored, const std::wstring& command);
std::vector<std::wstring> WithSitesRemoved(const std::vector<std::wstring>& stored, const std::wstring& command);

}  // namespace pelmora
