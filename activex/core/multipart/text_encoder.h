#pragma once
// Wide text to the bytes of a named character set ("utf-8", "unicode", "gb2312", "big5", ...),
// without a byte-order mark. Each platform supplies its converter: iconv natively, the code-page
// functions on Windows.
#include <string>

namespace pelmora {

class TextEncoder {
public:
    virtual ~TextEncoder() = default;
    // The text in `charset`. False, with `error` describing why, when the character set is
    // unknown or a character of the text has no form in it; `bytes` is then unspecified.
    virtual bool Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                        std::wstring& error) const = 0;
};

// True for the names under which pages ask for UTF-16 ("unicode", "utf-16", ...): character sets
// whose bytes for ASCII text are not ASCII.
bool IsUtf16CharsetName(const std::wstring& charset);

}  // namespace pelmora
