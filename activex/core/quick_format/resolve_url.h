#pragma once
// Making the style-sheet links of a copied page absolute.
#include <string>

namespace pelmora {

// The folder address against which a page's relative links resolve: the page address
// without its query, fragment and last path segment ("http://h/a/b.html?x=1/2" gives
// "http://h/a"; "http://h" gives "http://h"). "" unless the address has "://".
std::wstring PageBaseUrl(const std::wstring& pageUrl);

// `href` resolved against `base` (a PageBaseUrl): "/x" from the host, "./x" and "x" in the
// base folder, each leading "../" one folder up but never above the host, "//host/x" with the
// base's scheme, and absolute http or https addresses as they are. Answers "" unless both
// the base and the result are http or https addresses: nothing else is ever fetched.
std::wstring ResolveUrl(const std::wstring& base, const std::wstring& href);

}  // namespace pelmora
