#pragma once
// Whether a page may use the library, from what its site says of it. A page is the document that
// holds the object and the browser that shows it: in a frame their addresses differ, and both
// must pass, so that an allowed page cannot lend its address to a framed stranger, nor the reverse.
#include <optional>
#include <string>
#include <vector>

#include "activex/core/site_lock/allowed_sites.h"
#include "activex/core/site_lock/site_origin.h"

namespace pelmora {

// The security zones an address can be in (the platform's numbering).
enum class UrlZone : int { LocalMachine = 0, Intranet = 1, Trusted = 2, Internet = 3, Restricted = 4 };

// What was learned of one address.
struct PageAddress {
    std::wstring text;                 // as the site gave it
    std::optional<SiteOrigin> origin;  // nothing when it is empty or does not parse
    std::optional<int> zone;           // nothing when it could not be mapped
};

struct SiteVerdict {
    bool allowed = true;
    std::wstring refusedOrigin;  // the first refused address's origin, as the page is told it
};

// The longest address a page can have (the browser's own limit); a longer one does not parse.
constexpr size_t kLongestPageAddress = 2083;

// A page passes when its address is in the local machine, intranet or trusted zone, or its origin
// is an allowed site. No document and no browser (a program or script host on the machine) pass;
// an address that is empty or does not parse never does.
SiteVerdict DecideSite(const std::optional<PageAddress>& document, const std::optional<PageAddress>& browser,
                       const std::vector<AllowedSite>& sites);

// How a refused address is named: its origin, or, when it has none, the address itself cut to a
// length fit for a message.
std::wstring RefusedName(const PageAddress& address);

}  // namespace pelmora
