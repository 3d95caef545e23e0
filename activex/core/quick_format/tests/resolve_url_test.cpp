/*
 * Checks both address functions with tables of inputs and expected texts. A base in the ResolveUrl
 * table is written as PageBaseUrl would return it, without a trailing slash, except in rows that
 * test malformed or refused bases. A failing row prints its input, since the loops do not stop at
 * the first mismatch.
 */
#include "activex/core/quick_format/resolve_url.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

struct BaseCase {
    std::wstring page;
    std::wstring base;
};

TEST(PageBaseUrl, Table) {
    const BaseCase cases[] = {
        {L"http://h.test/news/1.html", L"http://h.test/news"},
        {L"https://h.test:8080/a/b/c.html", L"https://h.test:8080/a/b"},
        {L"http://h.test", L"http://h.test"},  // no path at all
        {L"http://h.test/", L"http://h.test"},
        {L"http://h.test/a/b.html?next=/x/y", L"http://h.test/a"},  // "/" inside the query
        {L"http://h.test/a/b.html#/route/2", L"http://h.test/a"},   // and inside the fragment
        {L"http://h.test?q=/z", L"http://h.test"},
        {L"h.test/a/b.html", L""},
    };
    // Copying wide characters one by one into a narrow string is enough for the message because
    // the addresses are ASCII.
    for (const BaseCase& c : cases) EXPECT_EQ(PageBaseUrl(c.page), c.base) << std::string(c.page.begin(), c.page.end());
}

struct Case {
    std::wstring base;
    std::wstring href;
    std::wstring expected;
};

TEST(ResolveUrl, Table) {
    // Two folders deep, so "../../../s.css" has one step more than there are folders to leave.
    const std::wstring B = L"http://h.test/a/b";
    const Case cases[] = {
        {B, L"/s.css", L"http://h.test/s.css"},
        {B, L"./s.css", L"http://h.test/a/b/s.css"},
        {B, L"../s.css", L"http://h.test/a/s.css"},
        {B, L"../../../s.css", L"http://h.test/s.css"},  // never above the host
        {B, L"s.css", L"http://h.test/a/b/s.css"},
        {B, L"css/s.css?v=1/2", L"http://h.test/a/b/css/s.css?v=1/2"},
        {B, L".hidden/s.css", L"http://h.test/a/b/.hidden/s.css"},
        {L"http://h.test:81", L"/s.css", L"http://h.test:81/s.css"},
        {L"http://h.test", L"../s.css", L"http://h.test/s.css"},
        {L"http://h.test", L"s.css", L"http://h.test/s.css"},
        // Absolute and scheme-relative links.
        {B, L"https://cdn.test/x.css", L"https://cdn.test/x.css"},
        {B, L"HTTP://cdn.test/x.css", L"HTTP://cdn.test/x.css"},
        {B, L"//cdn.test/x.css", L"http://cdn.test/x.css"},
        {L"https://h.test/a", L"//cdn.test/x.css", L"https://cdn.test/x.css"},
        {B, L"s.css?from=http://x.test/", L"http://h.test/a/b/s.css?from=http://x.test/"},
        // Other schemes are never fetched.
        {B, L"file:///C:/Windows/win.ini", L""},
        {B, L"ftp://h.test/s.css", L""},
        {L"http:/", L"/s.css", L""},
        {L"ftp://h.test/a", L"s.css", L""},
        {L"http:/://h.test/a", L"/s.css", L""},
        {L"", L"s.css", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResolveUrl(c.base, c.href), c.expected)
            << std::string(c.base.begin(), c.base.end()) << " + " << std::string(c.href.begin(), c.href.end());
    }
}

}  // namespace
}  // namespace pelmora
