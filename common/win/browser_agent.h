#pragma once
// The user agent of the system's browser, which a page's own requests carry: the requests the
// programs make in a page's stead carry it too.
#include <string>

namespace pelmora {

// The browser's user agent, or a plain one of its kind when the system does not tell it.
std::wstring BrowserUserAgent();

}  // namespace pelmora
