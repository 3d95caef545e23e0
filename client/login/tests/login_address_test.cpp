// Only plain web addresses pass as the login address.
#include <gtest/gtest.h>

#include <string>

#include "client/login/login_address.h"

namespace pelmora::traydesk {
namespace {

TEST(CheckLoginAddress, WebAddressesPass) {
    const wchar_t* passing[] = {
        L"http://crm.example.com/login.php",
        L"HTTP://crm.example.com/Login.asp",  // the scheme in any case, the rest as it is
        L"Http://127.0.0.1",
        L"https://crm.example.com/app?a=1&b=2#top",
        L"http://127.0.0.1:8080/crm?a=1",
        L"http://[::1]:8080/crm",
        L"http://user:secret@crm.example.com/",
        L"http://crm.example.com/%E5%AE%A2?q=%20",
        L"http://crm.example.com/客户端/登录?用户=张三",  // non-ASCII text is the browser's to encode
        L"http://crm.example.com/\U0001F600",             // a complete surrogate pair
        L"http://crm.example.com/a{b}|c^d",
    };
    for (const wchar_t* address : passing) EXPECT_EQ(CheckLoginAddress(address), AddressFault::kNone) << address;
}

TEST(CheckLoginAddress, EverythingElseIsRefusedWithItsReason) {
    struct Case {
        std::wstring address;
        AddressFault fault;
    };
    const Case cases[] = {
        {L"", AddressFault::kEmpty},
        {std::wstring(L"http://a/") + std::wstring(kMaxLoginAddressLength, L'x'), AddressFault::kTooLong},
        {L"javascript:alert(1)", AddressFault::kScheme},
        {L"JavaScript://crm.example.com/%0Aalert(1)", AddressFault::kScheme},
        {L"vbscript:msgbox(1)", AddressFault::kScheme},
        {L"file:///C:/Windows/win.ini", AddressFault::kScheme},
        {L"about:blank", AddressFault::kScheme},
        {L"data:text/html,<b>x</b>", AddressFault::kScheme},
        {L"crm.example.com/login", AddressFault::kScheme},
        {L" http://crm.example.com/", AddressFault::kScheme},  // not trimmed
        {L"http:/crm.example.com/", AddressFault::kScheme},
        {L"没有配置web", AddressFault::kScheme},
        {L"http://crm.example.com/a b", AddressFault::kCharacter},
        {L"http://crm.example.com/ ", AddressFault::kCharacter},
        {L"http://crm.example.com/\tx", AddressFault::kCharacter},
        {L"http://crm.example.com/\r\nx", AddressFault::kCharacter},
        {L"http://crm.example.com/\"onload=\"x", AddressFault::kCharacter},
        {L"http://crm.example.com/'x'", AddressFault::kCharacter},
        {L"http://crm.example.com/`x`", AddressFault::kCharacter},
        {L"http://crm.example.com/<script>", AddressFault::kCharacter},
        {L"http://crm.example.com\\@evil.example/", AddressFault::kCharacter},
        {L"http://crm.example.com/\u00A0", AddressFault::kCharacter},         // no-break space
        {L"http://crm.example.com/\u3000", AddressFault::kCharacter},         // ideographic space
        {L"http://crm.example.com/\u202Efdp.exe", AddressFault::kCharacter},  // right-to-left override
        {L"http://crm.example.com/\u200B", AddressFault::kCharacter},         // zero-width space
        {L"http://crm.example.com/\uFEFF", AddressFault::kCharacter},
        {std::wstring(L"http://crm.example.com/") + L'\0', AddressFault::kCharacter},
        {std::wstring(L"http://crm.example.com/") + static_cast<wchar_t>(0xD800), AddressFault::kCharacter},
        {std::wstring(L"http://crm.example.com/") + static_cast<wchar_t>(0xDC00) + L"x", AddressFault::kCharacter},
        {L"http://crm.example.com/100%", AddressFault::kEscape},
        {L"http://crm.example.com/%zz", AddressFault::kEscape},
        {L"http://crm.example.com/%4", AddressFault::kEscape},
        {L"http://", AddressFault::kHost},
        {L"https://", AddressFault::kHost},
        {L"http:///login", AddressFault::kHost},
        {L"http://?a=1", AddressFault::kHost},
        {L"http://#top", AddressFault::kHost},
        {L"http://user@/", AddressFault::kHost},
        {L"http://:8080/", AddressFault::kHost},
        {L"http://crm.example.com:/", AddressFault::kHost},
        {L"http://crm.example.com:0/", AddressFault::kHost},
        {L"http://crm.example.com:65536/", AddressFault::kHost},
        {L"http://crm.example.com:80a/", AddressFault::kHost},
        {L"http://[::1/", AddressFault::kHost},
        {L"http://[]/", AddressFault::kHost},
        {L"http://[::1]x/", AddressFault::kHost},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckLoginAddress(c.address), c.fault) << ::testing::PrintToString(c.address);
}

TEST(CheckLoginAddress, TheLongestAddressStillPasses) {
    const std::wstring prefix = L"http://crm.example.com/";
    const std::wstring longest = prefix + std::wstring(kMaxLoginAddressLength - prefix.size(), L'x');
    EXPECT_EQ(CheckLoginAddress(longest), AddressFault::kNone);
    EXPECT_EQ(CheckLoginAddress(longest + L"x"), AddressFault::kTooLong);
}

}  // namespace
}  // namespace pelmora::traydesk
