// The address that the browser opens: "mac" in the query, before any fragment; the code padded.
#include <gtest/gtest.h>

#include <string>

#include "client/login/login_url.h"

namespace pelmora::traydesk {
namespace {

// The expected separator depends on how the part before "#" ends: "?" when there is no query, "&"
// after an existing parameter, nothing extra after a bare "?" or a trailing "&". The row with
// "#/route?x=1" pins that a "?" inside the fragment does not count as a query.
TEST(BuildLoginUrl, MacJoinsTheQueryBeforeAnyFragment) {
    struct Case {
        const wchar_t* address;
        const wchar_t* url;
    };
    const Case cases[] = {
        {L"http://crm.example.com/login", L"http://crm.example.com/login?mac=C0DE"},
        {L"http://crm.example.com/login?a=1", L"http://crm.example.com/login?a=1&mac=C0DE"},
        {L"http://crm.example.com/login?", L"http://crm.example.com/login?mac=C0DE"},
        {L"http://crm.example.com/login?a=1&", L"http://crm.example.com/login?a=1&mac=C0DE"},
        {L"http://crm.example.com/app#main", L"http://crm.example.com/app?mac=C0DE#main"},
        {L"http://crm.example.com/app?a=1#main", L"http://crm.example.com/app?a=1&mac=C0DE#main"},
        {L"http://crm.example.com/app#/route?x=1", L"http://crm.example.com/app?mac=C0DE#/route?x=1"},
        {L"HTTP://CRM.example.com/Login.asp", L"HTTP://CRM.example.com/Login.asp?mac=C0DE"},  // kept as stored
        {L"https://crm.example.com/客户端", L"https://crm.example.com/客户端?mac=C0DE"},
    };
    // EXPECT_EQ does not end the test on a mismatch, so one run reports each failing row, named by
    // its address.
    for (const Case& c : cases) EXPECT_EQ(BuildLoginUrl(c.address, L"C0DE"), c.url) << c.address;
}

// The separator rules again, with a parameter that is fixed text: "?a=1#main" becomes
// "?a=1&exe=get_now#main".
TEST(NowRequestUrl, ExeGetNowJoinsTheQueryAsMacDoes) {
    struct Case {
        const wchar_t* address;
        const wchar_t* url;
    };
    const Case cases[] = {
        {L"http://crm.example.com/login", L"http://crm.example.com/login?exe=get_now"},
        {L"http://crm.example.com/login?a=1", L"http://crm.example.com/login?a=1&exe=get_now"},
        {L"http://crm.example.com/login?", L"http://crm.example.com/login?exe=get_now"},
        {L"http://crm.example.com/app?a=1#main", L"http://crm.example.com/app?a=1&exe=get_now#main"},
        {L"https://crm.example.com/客户端", L"https://crm.example.com/客户端?exe=get_now"},
    };
    for (const Case& c : cases) EXPECT_EQ(NowRequestUrl(c.address), c.url) << c.address;
}

// The lengths walk across the cut: 21 characters make 31 with the zeros and 22 make exactly 32,
// both uncut, while 23 make 33 and lose one zero. The 42-character code makes 52, so the cut takes
// all ten zeros and the first ten characters of the code.
TEST(LoginCodeOf, TenZerosInFrontAndTheLast32Kept) {
    struct Case {
        std::string code;
        std::wstring sent;
    };
    const Case cases[] = {
        {"", L"0000000000"},  // nothing picked: ten zeros alone
        {"ABC", L"0000000000ABC"},
        {std::string(21, 'F'), L"0000000000" + std::wstring(21, L'F')},
        {std::string(22, 'F'), L"0000000000" + std::wstring(22, L'F')},
        {"1" + std::string(22, 'F'), L"0000000001" + std::wstring(22, L'F')},  // 33 long: first zero dropped
        {"C7C52802B4F376113E39FE41F3002F2B22F5D216C6", L"F376113E39FE41F3002F2B22F5D216C6"},
    };
    for (const Case& c : cases) EXPECT_EQ(LoginCodeOf(c.code), c.sent) << c.code;
}

}  // namespace
}  // namespace pelmora::traydesk
