#pragma once
// The cookies that the system's browser keeps for an address, for requests made outside its
// HTTP stack: a block upload carries the page's session cookies as the page's own requests do,
// and what its replies set goes back to the browser.
#include <string>

namespace pelmora {

// The "Cookie" header value for `url`, also with the cookies closed to scripts; "" for none.
std::wstring StoredCookiesFor(const std::wstring& url);

// Keeps a cookie that a reply from `url` set (one "Set-Cookie" header's value) where the
// browser keeps its own, as its HTTP stack would have, so that the page and the next requests
// carry it.
void StoreCookieFrom(const std::wstring& url, const std::wstring& setCookie);

}  // namespace pelmora
