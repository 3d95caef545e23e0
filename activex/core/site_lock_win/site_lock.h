#pragma once
// The lock that keeps a scriptable object to the pages its machine allows. The object learns its
// page from its site (IObjectWithSite::SetSite, or a control's IOleObject::SetClientSite) and
// decides again whenever the site changes; every member that reads, sends or shows anything
// asks the lock first (Demand).
//
// A site that is taken away (a null site) leaves the decision as it was: the object goes on
// serving, or refusing, the page it was last given. An object that never had a site serves: it
// was made by a program or script host on the machine, started by the local user.
#include <windows.h>
#include <unknwn.h>
#include <wrl/client.h>

#include <string>

#include "activex/core/site_lock/site_verdict.h"

namespace pelmora {

class SiteLock {
public:
    // IObjectWithSite, for the object that implements it.
    HRESULT SetSite(IUnknown* site) noexcept;
    HRESULT GetSite(REFIID riid, void** site) noexcept;

    // A new page from another kind of site (a control's client site); the site is not kept.
    // Throws WinError when the page cannot be judged; the page is refused then.
    void PageChanged(IUnknown* site);

    bool Refuses() const { return !verdict_.allowed; }
    // On a refused page: sets the shared error text to "SiteLock:" and the page's origin, and
    // throws WinError E_ACCESSDENIED naming the origin. Does nothing on an allowed page.
    void Demand() const;

private:
    Microsoft::WRL::ComPtr<IUnknown> site_;
    SiteVerdict verdict_;
};

}  // namespace pelmora
