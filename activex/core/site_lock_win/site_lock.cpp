/*
 * Judges a page when its site arrives and keeps the verdict, which member calls then only read.
 * SetSite and PageChanged lead to JudgePage, which collects the addresses, reads the origin and
 * zone of each and hands them with the stored list to DecideSite. A later change of the stored
 * list is therefore not seen until the object is given a site again.
 */
#include "activex/core/site_lock_win/site_lock.h"

#include <ocidl.h>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/site_lock/allowed_sites.h"
#include "activex/core/site_lock_win/address_reading.h"
#include "activex/core/site_lock_win/allowed_sites_store.h"
#include "activex/core/site_lock_win/page_addresses.h"
#include "common/win/win_error.h"

namespace pelmora {
namespace {

SiteVerdict JudgePage(IUnknown* site) {
    const SiteAddresses addresses = AddressesOfSite(site);
    // Returns before AddressReader is made, whose constructor can throw, so such a host does not
    // depend on the security manager.
    if (!addresses.document && !addresses.browser) return SiteVerdict{};  // a program's or script host's site
    const AddressReader reader;
    std::optional<PageAddress> document;
    std::optional<PageAddress> browser;
    if (addresses.document) document = reader.Read(*addresses.document);
    if (addresses.browser) browser = reader.Read(*addresses.browser);
    return DecideSite(document, browser, ReadAllowedSites(StoredAllowedSites()));
}

}  // namespace

SiteLock::SiteLock(std::function<void()> firstServed) : firstServed_(std::move(firstServed)) {}

HRESULT SiteLock::SetSite(IUnknown* site) noexcept {
    // Kept before judging, so GetSite answers with the new site even when the page is refused;
    // null lets the old one go.
    site_ = site;
    return GuardedCall(IID_IObjectWithSite, [&] {
        PageChanged(site);
        return S_OK;
    });
}

HRESULT SiteLock::GetSite(REFIID riid, void** site) noexcept {
    if (!site) return E_POINTER;
    *site = nullptr;
    if (!site_) return E_FAIL;  // what the interface answers for "no site"
    return site_->QueryInterface(riid, site);
}

void SiteLock::PageChanged(IUnknown* site) {
    if (!site) return;
    // Refused until the new page is judged, so a page that cannot be judged is never served.
    verdict_ = SiteVerdict{false, std::wstring()};
    verdict_ = JudgePage(site);
    // Runs the first-served step now if the page is allowed; the answer itself is not needed here.
    Serving();
}

std::wstring SiteLock::RefusalText() const { return L"SiteLock:" + verdict_.refusedOrigin; }

bool SiteLock::Serving() {
    if (!verdict_.allowed) return false;
    if (!served_) {
        if (firstServed_) firstServed_();
        served_ = true;
    }
    return true;
}

void SiteLock::Demand() {
    if (Serving()) return;
    // The name is empty when the address was "" and when judging the page threw.
    const std::wstring name = verdict_.refusedOrigin.empty() ? L"a page without an address" : verdict_.refusedOrigin;
    ThrowWithDescription(E_ACCESSDENIED, L"This computer does not allow " + name + L" to use Pelmora5");
}

}  // namespace pelmora
