/*
 * Judges a page by its addresses: each one given must have an origin and then pass by zone or by
 * the list. The document is looked at before the browser, so when both fail the document's name is
 * the one reported.
 */
#include "activex/core/site_lock/site_verdict.h"

namespace pelmora {
namespace {

constexpr size_t kLongestNamedAddress = 100;

bool ZoneAllowed(const std::optional<int>& zone) {
    return zone && (*zone == static_cast<int>(UrlZone::LocalMachine) || *zone == static_cast<int>(UrlZone::Intranet) ||
                    *zone == static_cast<int>(UrlZone::Trusted));
}

bool Passes(const PageAddress& address, const std::vector<AllowedSite>& sites) {
    // Comes before the zone, so an address that did not parse fails even with zone 0.
    if (!address.origin) return false;
    // The list is a second way in, not a filter on the first: a listed origin passes even in the
    // restricted zone (4).
    return ZoneAllowed(address.zone) || AllowsOrigin(sites, *address.origin);
}

}  // namespace

std::wstring RefusedName(const PageAddress& address) {
    if (address.origin) return OriginText(*address.origin);
    if (address.text.size() <= kLongestNamedAddress) return address.text;
    return address.text.substr(0, kLongestNamedAddress) + L"...";
}

SiteVerdict DecideSite(const std::optional<PageAddress>& document, const std::optional<PageAddress>& browser,
                       const std::vector<AllowedSite>& sites) {
    for (const std::optional<PageAddress>* address : {&document, &browser}) {
        if (*address && !Passes(**address, sites)) return SiteVerdict{false, RefusedName(**address)};
    }
    return SiteVerdict{};
}

}  // namespace pelmora
