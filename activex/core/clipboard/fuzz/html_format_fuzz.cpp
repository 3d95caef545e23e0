// Any clipboard block: header values, offsets and decoding stay within the block.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/core/clipboard/html_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The size is passed explicitly so that zero bytes in the input reach the constructor, which
    // cuts the block at the first one.
    const pelmora::HtmlClipboardBlock block(std::string(reinterpret_cast<const char*>(data), size));
    const std::wstring text = block.Text();
    for (const wchar_t* key : {L"Version", L"StartHTML", L"EndHTML", L"StartFragment", L"EndFragment", L"SourceURL"}) {
        (void)block.HeaderValue(key);
        (void)pelmora::GetHTMLHeaderValue(text, key);
        if (const auto offset = block.HeaderOffset(key)) {
            // An offset equal to the size is legal and makes TextFrom return an empty string; only
            // a larger one aborts.
            if (*offset > block.bytes().size()) std::abort();
            (void)block.TextFrom(*offset);
        }
    }
    return 0;
}
