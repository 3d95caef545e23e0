#pragma once
// The synchronous HTTP GET through which copied-page style sheets are fetched.
#include <string>

namespace pelmora {

class RemotePageFetcher {
public:
    virtual ~RemotePageFetcher() = default;
    // The answer body decoded as UTF-8 when the status is 200; "" on any other status, on
    // any failure and when no answer came within the implementation's time limit. Never throws.
    virtual std::wstring GetRemotePage(const std::wstring& url) = 0;
};

}  // namespace pelmora
