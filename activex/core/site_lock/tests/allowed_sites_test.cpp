/*
 * Pins down how a written entry becomes a rule and which origins that rule lets through, mostly
 * with tables of inputs run in loops. The first two tests cover ParseAllowedSite, good entries
 * being compared through AllowedSiteText; the third feeds ReadAllowedSites into AllowsOrigin; the
 * last two work on stored lists as plain text and touch no registry. Each test builds its own
 * data, so they can run in any order.
 */
#include "activex/core/site_lock/allowed_sites.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace pelmora;

namespace {

// Goes through NormalisedOrigin, as a page's address does, so the cases with upper case or a
// trailing dot test that step together with the match.
SiteOrigin Origin(const wchar_t* scheme, const wchar_t* host, uint32_t port) {
    return NormalisedOrigin(scheme, host, port);
}

}  // namespace

TEST(AllowedSites, EntriesReadInTheirOneForm) {
    // Several spellings share one result: upper case, a lone closing slash, a trailing dot and a
    // default port all vanish, so two entries for one site can be compared as text.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"app.example.com", L"https://app.example.com"},
        {L"https://app.example.com", L"https://app.example.com"},
        {L"HTTPS://App.Example.COM/", L"https://app.example.com"},
        {L"app.example.com.", L"https://app.example.com"},
        {L"https://app.example.com:443", L"https://app.example.com"},
        {L"http://app.example.com", L"http://app.example.com"},
        {L"http://app.example.com:80", L"http://app.example.com"},
        {L"https://app.example.com:8443", L"https://app.example.com:8443"},
        {L"*.example.com", L"https://*.example.com"},
        {L"http://*.corp.example.com:8080", L"http://*.corp.example.com:8080"},
        {L"https://10.0.0.5", L"https://10.0.0.5"},
        {L"intranet", L"https://intranet"},
        {L"my_host-1.example.com", L"https://my_host-1.example.com"},
    };
    for (const auto& [entry, expected] : cases) {
        const std::optional<AllowedSite> site = ParseAllowedSite(entry);
        // Stops the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(site) << entry;
        EXPECT_EQ(AllowedSiteText(*site), expected) << entry;
    }
}

TEST(AllowedSites, MalformedEntriesAllowNothing) {
    // The near misses matter most: "*.com" has one label under the star, "10.0.0" and
    // "example.123" end in a number without being IPv4 addresses, and 65536 is one past the
    // highest port.
    for (const wchar_t* entry : {
             L"",
             L"*",
             L"*.",
             L"*.com",
             L"*.10.0.0.5",
             L"a.*.example.com",
             L"*example.com",
             L"**.example.com",
             L"ftp://app.example.com",
             L"file:///c:/",
             L"javascript:alert(1)",
             L"https://",
             L"https:app.example.com",
             L"app.example.com/path",
             L"app.example.com?x",
             L"app.example.com#x",
             L"user@app.example.com",
             L"app.example.com:",
             L"app.example.com:0",
             L"app.example.com:65536",
             L"app.example.com:+80",
             L"app.example.com:80:80",
             L"app..example.com",
             L".example.com",
             L"-app.example.com",
             L"app.example.com..",
             L"[::1]",
             L"256.0.0.1",
             L"10.0.0",
             L"example.123",
             L"app example.com",
             L"\u00e4pp.example.com",
             L"app.example.com\\evil.test",
         }) {
        EXPECT_FALSE(ParseAllowedSite(entry)) << "'" << std::string(entry, entry + wcslen(entry)) << "'";
    }
    // A DNS label holds at most 63 characters: 64 fails here, and 63 passes in the last check.
    EXPECT_FALSE(ParseAllowedSite(std::wstring(64, L'a') + L".example.com"));
    // 250 + 4 = 254 characters, one past the 253 of a whole name; the first label is too long as
    // well.
    EXPECT_FALSE(ParseAllowedSite(std::wstring(250, L'a') + L".com"));
    EXPECT_TRUE(ParseAllowedSite(std::wstring(63, L'a') + L".example.com"));
}

TEST(AllowedSites, OriginsMatchOnlyTheirEntries) {
    // Six entries, of which three survive: "*.com" and "*.evil" have one label under the star, and
    // "not a site" has blanks.
    const std::vector<AllowedSite> sites =
        ReadAllowedSites({L"app.example.com", L"http://plain.example.com", L"*.corp.example.com:8443", L"*.com",
                          L"not a site", L"https://*.evil"});
    ASSERT_EQ(sites.size(), 3u) << "malformed entries are left out, never read as wildcards";
    struct Case {
        SiteOrigin origin;
        bool allowed;
    };
    // The look-alikes show why a subdomain entry needs the dot: "xcorp.example.com" ends in
    // "corp.example.com" but not in ".corp.example.com", while "a.b.corp.example.com" does. An
    // entry also holds for one scheme and port, so https on 443 fails where the entry says 8443.
    const Case cases[] = {
        {Origin(L"https", L"app.example.com", 443), true},
        {Origin(L"HTTPS", L"APP.Example.Com", 443), true},
        {Origin(L"https", L"app.example.com.", 443), true},
        {Origin(L"http", L"app.example.com", 80), false},
        {Origin(L"https", L"app.example.com", 8443), false},
        {Origin(L"https", L"evilapp.example.com", 443), false},
        {Origin(L"https", L"x.app.example.com", 443), false},
        {Origin(L"https", L"app.example.com.evil.test", 443), false},
        {Origin(L"https", L"example.com", 443), false},
        {Origin(L"http", L"plain.example.com", 80), true},
        {Origin(L"https", L"plain.example.com", 443), false},
        {Origin(L"https", L"a.corp.example.com", 8443), true},
        {Origin(L"https", L"a.b.corp.example.com", 8443), true},
        {Origin(L"https", L"corp.example.com", 8443), false},
        {Origin(L"https", L"xcorp.example.com", 8443), false},
        {Origin(L"https", L"a.corp.example.com", 443), false},
        {Origin(L"https", L"", 443), false},
        {Origin(L"file", L"", 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllowsOrigin(sites, c.origin), c.allowed) << std::string(c.origin.host.begin(), c.origin.host.end());
}

TEST(AllowedSites, InstallerCommandsAddAndRemoveEntries) {
    EXPECT_EQ(SplitSiteCommand(L"  a.example.com,b.example.com ; http://c.example.com\t"),
              (std::vector<std::wstring>{L"a.example.com", L"b.example.com", L"http://c.example.com"}));

    const std::vector<std::wstring> stored{L"https://a.example.com", L"kept as written"};
    EXPECT_EQ(WithSitesAdded(stored, L"A.example.com:443 b.example.com, b.example.com"),
              (std::vector<std::wstring>{L"https://a.example.com", L"kept as written", L"https://b.example.com"}));
    EXPECT_EQ(WithSitesAdded({}, L""), std::vector<std::wstring>{});
    EXPECT_EQ(WithSitesRemoved(stored, L"https://A.EXAMPLE.COM/"), (std::vector<std::wstring>{L"kept as written"}));
    EXPECT_EQ(WithSitesRemoved(stored, L"z.example.com"), stored);
}

TEST(AllowedSites, AMalformedEntryInACommandChangesNothing) {
    // The malformed piece comes last in both commands, so a well-formed start must not lead to a
    // partly changed list.
    EXPECT_THROW(WithSitesAdded({}, L"good.example.com *.com"), std::invalid_argument);
    EXPECT_THROW(WithSitesRemoved({L"https://good.example.com"}, L"good.example.com /bad"), std::invalid_argument);
    try {
        // The message has to carry the entry, since ChangeAllowedSites passes it on as the
        // description of the error it throws.
        WithSitesAdded({}, L"ftp://x.example.com");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("ftp://x.example.com"), std::string::npos) << error.what();
    }
}
