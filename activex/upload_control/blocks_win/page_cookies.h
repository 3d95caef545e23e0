#pragma once
// The cookies that the system's browser keeps for an address, for requests made outside its
// HTTP stack: a block upload carries the page's session cookies as the page's own requests do.
#include <string>

namespace pelmora {

// The "Cookie" header value for `url`, also with the cookies closed to scripts; "" for none.
std::wstring StoredCookiesFor(const std::wstring& url);

}  // namespace pelmora
