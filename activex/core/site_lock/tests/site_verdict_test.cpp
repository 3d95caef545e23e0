/*
 * Checks the decision with addresses made by hand, so no browser, zone map or registry takes part.
 * The table runs DecideSite with one listed site and compares both the answer and the name given
 * to the page; the tests around it cover a call with no address and the cutting of a long name.
 */
#include "activex/core/site_lock/site_verdict.h"

#include <gtest/gtest.h>

using namespace pelmora;

namespace {

// Sets text, origin and zone independently: nothing checks that the text matches the host, and
// since an origin is present the text has no bearing on the verdict.
PageAddress At(const wchar_t* text, const wchar_t* host, int zone, const wchar_t* scheme = L"https",
               uint32_t port = 443) {
    return PageAddress{text, NormalisedOrigin(scheme, host, port), zone};
}

const std::vector<AllowedSite> kSites = ReadAllowedSites({L"app.example.com"});

}  // namespace

TEST(SiteVerdict, NoDocumentAndNoBrowserIsAProgramOnTheMachine) {
    const SiteVerdict verdict = DecideSite(std::nullopt, std::nullopt, {});
    EXPECT_TRUE(verdict.allowed);
    EXPECT_EQ(verdict.refusedOrigin, L"");
}

TEST(SiteVerdict, EachAddressPassesByZoneOrByTheList) {
    // Both are in the internet zone (3), so only the list can tell them apart.
    const PageAddress listed = At(L"https://app.example.com/editor.html", L"app.example.com", 3);
    const PageAddress stranger = At(L"https://evil.test/", L"evil.test", 3);
    struct Case {
        const char* name;
        std::optional<PageAddress> document, browser;
        bool allowed;
        const wchar_t* refused;
    };
    // The last two cases give zone 0, which would pass by itself, so their refusal comes from the
    // lacking origin alone. In the framed cases the stranger is named whichever side it is on.
    const Case cases[] = {
        {"listed document alone", listed, std::nullopt, true, L""},
        {"listed browser alone", std::nullopt, listed, true, L""},
        {"internet page", stranger, stranger, false, L"https://evil.test"},
        {"local machine", At(L"file:///C:/page.html", L"", 0, L"file", 0), std::nullopt, true, L""},
        {"intranet", At(L"https://intra/", L"intra", 1), At(L"https://intra/", L"intra", 1), true, L""},
        {"trusted", At(L"https://t.test/", L"t.test", 2), std::nullopt, true, L""},
        {"restricted", At(L"https://r.test/", L"r.test", 4), std::nullopt, false, L"https://r.test"},
        {"zone unknown, not listed", At(L"https://u.test:8443/", L"u.test", 3, L"https", 8443), std::nullopt, false,
         L"https://u.test:8443"},
        {"stranger framed in a listed page", stranger, listed, false, L"https://evil.test"},
        {"listed page framed by a stranger", listed, stranger, false, L"https://evil.test"},
        {"empty document address", PageAddress{L"", std::nullopt, 0}, listed, false, L""},
        {"unparsable browser address", listed, PageAddress{L"::not an address", std::nullopt, 0}, false,
         L"::not an address"},
    };
    for (const Case& c : cases) {
        const SiteVerdict verdict = DecideSite(c.document, c.browser, kSites);
        EXPECT_EQ(verdict.allowed, c.allowed) << c.name;
        EXPECT_EQ(verdict.refusedOrigin, c.refused) << c.name;
    }
}

TEST(SiteVerdict, ALongUnparsableAddressIsNamedShort) {
    const std::wstring address(10000, L'x');
    // Without an origin the text itself is the name: 100 of its 10000 characters and three dots,
    // 103 in all.
    const std::wstring name = RefusedName(PageAddress{address, std::nullopt, std::nullopt});
    EXPECT_EQ(name, std::wstring(100, L'x') + L"...");
}
