#pragma once
// HTTP GET through the system's "Microsoft.XMLHTTP" object, for the copied-page style sheets.
#include "activex/core/quick_format/remote_page.h"

namespace pelmora {

class XmlHttpFetcher final : public RemotePageFetcher {
public:
    static constexpr int kDefaultTimeoutMs = 10000;
    explicit XmlHttpFetcher(int timeoutMs = kDefaultTimeoutMs) : timeoutMs_(timeoutMs) {}

    // Blocks the calling thread (processing its window messages) until the answer is in or the
    // time limit has passed. Needs COM initialised on the thread.
    std::wstring GetRemotePage(const std::wstring& url) override;

private:
    int timeoutMs_;
};

}  // namespace pelmora
