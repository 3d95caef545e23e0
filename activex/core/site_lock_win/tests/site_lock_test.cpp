// The site lock over a stand-in browser page: which pages are served, which refused, and what a
// refused page is told.
#include <gtest/gtest.h>

#include <windows.h>
#include <ocidl.h>

#include "activex/core/general_win/thread_state.h"
#include "activex/core/site_lock_win/address_reading.h"
#include "activex/core/site_lock_win/allowed_sites_store.h"
#include "activex/core/site_lock_win/site_lock.h"
#include "common/win/com_owners.h"
#include "common/win/win_error.h"
#include "tests/doubles/page_site/machine_settings.h"
#include "tests/doubles/page_site/page_site_double.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;

namespace {

// Each test puts a SiteLock over a page built from a PageSiteSpec and asks whether the lock
// refuses it. The allowed-sites list lives under HKEY_LOCAL_MACHINE, outside the process, so it is
// cleared before and after every test; otherwise an entry left by one test could let a page
// through in the next.
class SiteLockTest : public ::testing::Test {
protected:
    void SetUp() override { AllowedSitesForTest::Clear(); }
    void TearDown() override { AllowedSitesForTest::Clear(); }

    // True when the lock serves the page the site shows.
    static bool Serves(SiteLock& lock, const PageSiteSpec& spec) {
        // SetSite answers S_OK for a refused page as well, so the verdict has to be read from
        // Refuses. The temporary site lives only until the end of this statement unless the lock
        // holds a reference of its own.
        EXPECT_EQ(lock.SetSite(MakePageSite(spec).Get()), S_OK);
        return !lock.Refuses();
    }
    static bool Serves(const PageSiteSpec& spec) {
        // A fresh lock for each call, so no verdict on an earlier page can leak into this one.
        SiteLock lock;
        return Serves(lock, spec);
    }
    // The first address is the document's and the second the browser's; here both agree, as for a
    // page that is not framed.
    static PageSiteSpec Page(const std::wstring& address) { return PageSiteSpec{address, address}; }

    ComApartment apartment;
};

// A host name of this test's own, so that zone-map entries never meet another test's.

}  // namespace

TEST_F(SiteLockTest, TheAddressReaderFindsOriginsAsThePlatformParsesThem) {
    const AddressReader reader;
    struct Case {
        const wchar_t* address;
        const wchar_t* origin;  // null: does not parse
    };
    // The expected origins are normalised: letter case, the default port 443 and a trailing dot on
    // the host go, while port 8443 stays. Text before an @ is user information and text after a ?
    // is query, so neither can supply the host. A file address has a scheme but no host, hence the
    // bare file: origin.
    const Case cases[] = {
        {L"https://app.example.com/editor.html", L"https://app.example.com"},
        {L"HTTPS://APP.Example.com:443/x", L"https://app.example.com"},
        {L"https://app.example.com.:8443/", L"https://app.example.com:8443"},
        {L"http://app.example.com/", L"http://app.example.com"},
        {L"https://app.example.com@evil.test/", L"https://evil.test"},
        {L"https://evil.test/?https://app.example.com", L"https://evil.test"},
        {L"file:///C:/pages/editor.html", L"file:"},
        {L"", nullptr},
    };
    for (const Case& c : cases) {
        const PageAddress address = reader.Read(c.address);
        if (!c.origin) {
            EXPECT_FALSE(address.origin) << c.address;
            continue;
        }
        // ASSERT rather than EXPECT, because the next line dereferences the optional.
        ASSERT_TRUE(address.origin) << c.address;
        EXPECT_EQ(OriginText(*address.origin), c.origin) << c.address;
    }
    EXPECT_FALSE(reader.Read(L"https://app.example.com/" + std::wstring(10000, L'a')).origin);
    // The explicit length keeps the embedded NUL: 23 characters before it, the NUL itself and 11
    // after it make 35. Without the length the string would end at the NUL and be a plain valid
    // address.
    EXPECT_FALSE(reader.Read(std::wstring(L"https://app.example.com\0.evil.test/", 35)).origin)
        << "the platform would read only the text before the NUL";
    // Zones are numbered as in the platform's URLZONE: 0 is the local machine, 1 the intranet, 2
    // trusted sites and 3 the internet.
    EXPECT_EQ(reader.Read(L"file:///C:/pages/editor.html").zone, 0);
    EXPECT_EQ(reader.Read(L"https://evil.test/").zone, 3);
}

TEST_F(SiteLockTest, WithoutADocumentOrABrowserTheCallerIsOnTheMachine) {
    SiteLock lock;
    EXPECT_FALSE(lock.Refuses()) << "no site";
    EXPECT_NO_THROW(lock.Demand());
    // An empty spec offers neither document nor browser, which is served; an address that is
    // present but empty is refused, as BadAddressesNeverPassAListedSite checks.
    EXPECT_TRUE(Serves(lock, PageSiteSpec{}));
    EXPECT_TRUE(Serves(PageSiteSpec{std::nullopt, std::nullopt, true}));
}

TEST_F(SiteLockTest, AnInternetPageIsRefusedAndTold) {
    SiteLock lock;
    EXPECT_FALSE(Serves(lock, Page(L"https://evil.test/steal.html")));
    CurrentThreadState().errorText = L"earlier";
    try {
        lock.Demand();
        FAIL() << "served";
    } catch (const WinError& error) {
        EXPECT_EQ(error.code(), E_ACCESSDENIED);
        EXPECT_NE(error.description().find(L"https://evil.test"), std::wstring::npos) << error.description();
    }
    EXPECT_EQ(lock.RefusalText(), L"SiteLock:https://evil.test");
    EXPECT_EQ(CurrentThreadState().errorText, L"earlier") << "the refusal is the object's own, not the thread's";
}

TEST_F(SiteLockTest, TheFirstServedStepRunsOnceWhenTheObjectIsFirstServed) {
    int steps = 0;
    SiteLock sited([&] { ++steps; });
    EXPECT_FALSE(Serves(sited, Page(L"https://evil.test/")));
    EXPECT_FALSE(sited.Serving());
    EXPECT_THROW(sited.Demand(), WinError);
    EXPECT_EQ(steps, 0) << "a refused page is never served";
    EXPECT_TRUE(Serves(sited, Page(L"file:///C:/pages/editor.html")));
    EXPECT_EQ(steps, 1) << "served as soon as its page is judged";
    EXPECT_NO_THROW(sited.Demand());
    EXPECT_TRUE(Serves(sited, Page(L"file:///C:/pages/other.html")));
    EXPECT_EQ(steps, 1);

    int unsitedSteps = 0;
    SiteLock unsited([&] { ++unsitedSteps; });
    // Without a site there is no SetSite call to trigger the step, so it waits for the first use
    // of the object.
    EXPECT_EQ(unsitedSteps, 0) << "made, not yet served";
    EXPECT_TRUE(unsited.Serving());
    EXPECT_NO_THROW(unsited.Demand());
    EXPECT_EQ(unsitedSteps, 1);

    // A step that fails leaves the object unserved: the next member call tries again.
    int tries = 0;
    SiteLock failing([&] {
        if (++tries == 1) ThrowWithDescription(E_FAIL, L"no work folder");
    });
    // The first attempt happens inside SetSite, which hands the thrown code back as its result.
    // The first Demand then runs the step again and succeeds, and the second finds nothing left to
    // do, so the count ends at 2.
    EXPECT_EQ(failing.SetSite(MakePageSite(Page(L"file:///C:/pages/editor.html")).Get()), E_FAIL);
    EXPECT_NO_THROW(failing.Demand());
    EXPECT_NO_THROW(failing.Demand());
    EXPECT_EQ(tries, 2);
}

TEST_F(SiteLockTest, ListedSitesAndTheirSubdomainsAreServed) {
    // A bare host such as app.example.com admits https only. The entry *.corp.example.com covers
    // a.corp.example.com but not corp.example.com itself. The entry *.com does not admit
    // other.com, and the malformed entries must not spoil the valid ones beside them.
    AllowedSitesForTest sites(
        {L"app.example.com", L"http://plain.example.com:8080", L"*.corp.example.com", L"*.com", L"nonsense entry"});
    EXPECT_TRUE(Serves(Page(L"https://app.example.com/editor.html")));
    EXPECT_TRUE(Serves(Page(L"https://APP.EXAMPLE.COM.:443/editor.html")));
    EXPECT_TRUE(Serves(Page(L"http://plain.example.com:8080/")));
    EXPECT_TRUE(Serves(Page(L"https://a.corp.example.com/")));
    EXPECT_FALSE(Serves(Page(L"https://corp.example.com/")));
    EXPECT_FALSE(Serves(Page(L"https://other.com/"))) << "a malformed entry is no wildcard";
}

TEST_F(SiteLockTest, BadAddressesNeverPassAListedSite) {
    AllowedSitesForTest sites({L"app.example.com"});
    // Several of these carry the listed host where it must not count: as the start of a longer
    // host, as user information, in the query, or as the tail of another name. The rest have the
    // wrong scheme, are too long, hold a NUL, do not parse, or give a port above 65535.
    for (const std::wstring& address : {
             std::wstring(L"https://app.example.com.evil.test/"),
             std::wstring(L"https://app.example.com@evil.test/"),
             std::wstring(L"https://evil.test/?https://app.example.com"),
             std::wstring(L"https://evilapp.example.com/"),
             std::wstring(L"http://app.example.com/"),
             L"https://app.example.com/" + std::wstring(10000, L'a'),
             std::wstring(L"https://app.example.com\0.evil.test/", 35),
             std::wstring(L"::not an address::"),
             std::wstring(L"https://app.example.com:99999/"),
         }) {
        EXPECT_FALSE(Serves(Page(address)))
            << std::string(address.begin(), address.begin() + std::min<size_t>(60, address.size()));
    }
    EXPECT_FALSE(Serves(PageSiteSpec{L"", std::nullopt})) << "a document with an empty address";
    EXPECT_FALSE(Serves(PageSiteSpec{std::nullopt, L""})) << "a browser with an empty address";
    PageSiteSpec failing = Page(L"https://app.example.com/");
    // The address is a listed one, so the refusal can only come from the failure to read it.
    failing.addressesFail = true;
    EXPECT_FALSE(Serves(failing)) << "a page that will not say its address";
}

TEST_F(SiteLockTest, TrustedAndIntranetZonesAreServedTheInternetZoneIsNot) {
    const std::wstring trusted = OwnTestHost(L"trusted");
    const std::wstring intranet = OwnTestHost(L"intranet");
    const std::wstring internet = OwnTestHost(L"internet");
    // The allowed-sites list is empty in this test, so the zone alone decides.
    ZoneMapEntry trustedZone(trusted, 2);
    ZoneMapEntry intranetZone(intranet, 1);
    ZoneMapEntry internetZone(internet, 3);
    EXPECT_TRUE(Serves(Page(L"https://" + trusted + L"/")));
    EXPECT_TRUE(Serves(Page(L"https://" + intranet + L"/")));
    EXPECT_FALSE(Serves(Page(L"https://" + internet + L"/")));
    EXPECT_FALSE(Serves(Page(L"http://" + trusted + L"/"))) << "the zone was given for https only";
    EXPECT_TRUE(Serves(Page(L"file:///C:/pages/editor.html")));
}

TEST_F(SiteLockTest, BothTheDocumentAndTheBrowserMustPass) {
    AllowedSitesForTest sites({L"app.example.com"});
    EXPECT_FALSE(Serves(PageSiteSpec{L"https://evil.test/frame.html", L"https://app.example.com/"}))
        << "a stranger framed in an allowed page";
    EXPECT_FALSE(Serves(PageSiteSpec{L"https://app.example.com/", L"https://evil.test/"}))
        << "an allowed page framed by a stranger";
    EXPECT_TRUE(Serves(PageSiteSpec{L"https://app.example.com/editor.html", L"https://app.example.com/"}));
    PageSiteSpec scriptSite{L"https://evil.test/frame.html", L"https://app.example.com/", true};
    EXPECT_FALSE(Serves(scriptSite)) << "the document of a script's site is its container service";
}

TEST_F(SiteLockTest, ANewSiteIsDecidedAgainAndNoSiteKeepsTheLastDecision) {
    AllowedSitesForTest sites({L"app.example.com"});
    SiteLock lock;
    EXPECT_TRUE(Serves(lock, Page(L"https://app.example.com/")));
    EXPECT_FALSE(Serves(lock, Page(L"https://evil.test/")));
    EXPECT_EQ(lock.SetSite(nullptr), S_OK);
    EXPECT_TRUE(lock.Refuses()) << "taking the site away does not make the page another";
    EXPECT_TRUE(Serves(lock, Page(L"https://app.example.com/")));

    ComPtr<IUnknown> site = MakePageSite(Page(L"https://app.example.com/"));
    ASSERT_EQ(lock.SetSite(site.Get()), S_OK);
    ComPtr<IServiceProvider> services;
    EXPECT_EQ(lock.GetSite(IID_PPV_ARGS(&services)), S_OK);
    EXPECT_TRUE(services);
    lock.SetSite(nullptr);
    // Taking the address of the ComPtr releases what it held, so the earlier result cannot linger.
    // E_FAIL is what IObjectWithSite prescribes when no site is set.
    EXPECT_EQ(lock.GetSite(IID_PPV_ARGS(&services)), E_FAIL);
}

TEST_F(SiteLockTest, TheStoreKeepsTheListAsWritten) {
    StoreAllowedSites({L"https://a.example.com", L"http://*.b.example.com:8080"});
    EXPECT_EQ(StoredAllowedSites(),
              (std::vector<std::wstring>{L"https://a.example.com", L"http://*.b.example.com:8080"}));
    StoreAllowedSites({});
    EXPECT_EQ(StoredAllowedSites(), std::vector<std::wstring>{});
    const std::wstring handWritten = L"a.example.com, b.example.com";
    // The size is in bytes and includes the terminating NUL: 28 characters plus 1, times 2, is 58.
    ASSERT_EQ(RegSetKeyValueW(HKEY_LOCAL_MACHINE, AllowedSitesForTest::kKey, AllowedSitesForTest::kValue, REG_SZ,
                              handWritten.c_str(), static_cast<DWORD>((handWritten.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
    EXPECT_EQ(StoredAllowedSites(), (std::vector<std::wstring>{L"a.example.com", L"b.example.com"}));
}
