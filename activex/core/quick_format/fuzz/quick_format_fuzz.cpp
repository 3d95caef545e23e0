// Any clipboard block of a copied page: the import answers or gives up with the engine's
// limit error, and only web addresses are ever fetched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/core/quick_format/quick_format.h"
#include "activex/core/regex/reg_exp.h"

namespace {

class EchoFetcher : public pelmora::RemotePageFetcher {
public:
    std::wstring GetRemotePage(const std::wstring& url) override {
        std::wstring head = url.substr(0, 8);
        for (wchar_t& c : head)
            if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
        if (head.compare(0, 7, L"http://") != 0 && head != L"https://") std::abort();
        return L"p{x:1}</style><b>";
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    EchoFetcher fetcher;
    try {
        const pelmora::QuickFormatResult result = pelmora::QuickFormat(
            pelmora::HtmlClipboardBlock(std::string(reinterpret_cast<const char*>(data), size)), fetcher);
        (void)result;
    } catch (const pelmora::RegExpError& e) {
        if (std::string(e.what()).find("match failed") == std::string::npos) throw;
    }
    return 0;
}
