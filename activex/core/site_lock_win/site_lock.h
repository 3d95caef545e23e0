#pragma once
// The lock that keeps a scriptable object to the pages its machine allows. The object learns its
// page from its site (IObjectWithSite::SetSite, or a control's IOleObject::SetClientSite) and
// decides again whenever the site changes; every member that reads, sends or shows anything
// asks the lock first (Demand).
//
// A site that is taken away (a null site) leaves the decision as it was: the object goes on
// serving, or refusing, the page it was last given. An object that never had a site serves: it
// was made by a program or script host on the machine, started by the local user.
//
// The library's objects on one thread share state (the error text, the language, the work
// folder), and a browser tab runs the frames of several sites on one thread. A refused object
// therefore touches none of it: its refusal is a text of its own (RefusalText), and what making
// an object does to the shared state (the first-served step) waits until the object is first
// served: when a site is judged allowed, or at the first member call of an object without one.
#include <windows.h>
#include <unknwn.h>
#include <wrl/client.h>

#include <functional>
#include <string>

#include "activex/core/site_lock/site_verdict.h"

namespace pelmora {

class SiteLock {
public:
    // `firstServed` runs once, when the object is first served; when it throws, the object is
    // not taken for served and the step runs again at the next chance.
    explicit SiteLock(std::function<void()> firstServed = {});

    // IObjectWithSite, for the object that implements it.
    HRESULT SetSite(IUnknown* site) noexcept;
    HRESULT GetSite(REFIID riid, void** site) noexcept;

    // A new page from another kind of site (a control's client site); the site is not kept.
    // Throws WinError when the page cannot be judged (the page is refused then), or what the
    // first-served step throws.
    void PageChanged(IUnknown* site);

    bool Refuses() const { return !verdict_.allowed; }
    // What the object's Error reads on a refused page: "SiteLock:" and the page's origin.
    std::wstring RefusalText() const;
    // A member call is about to be served: false on a refused page; otherwise the first-served
    // step has run (it runs now the first time) and the answer is true.
    bool Serving();
    // Serving(), or on a refused page throws WinError E_ACCESSDENIED naming the origin.
    void Demand();

private:
    Microsoft::WRL::ComPtr<IUnknown> site_;
    SiteVerdict verdict_;
    std::function<void()> firstServed_;
    bool served_ = false;
};

}  // namespace pelmora
