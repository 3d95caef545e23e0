#pragma once
// The bytes of a named character set ("utf-8", "unicode", "gb2312", ...) to wide text: the
// counterpart of TextEncoder, for replies that a server answers in the page's character set.
// The name picks a code page from the library's charset table (code_pages.h); iconv converts
// natively, the code-page functions on Windows. Both give the same text.
#include <string>

#include "activex/core/general/code_pages.h"

namespace pelmora {

class TextDecoder {
public:
    virtual ~TextDecoder() = default;
    // The text that `bytes` hold in `charset`. A byte-order mark of the set's own form at the
    // start (EF BB BF in UTF-8, FF FE or FE FF in UTF-16) is dropped, not read as a character;
    // each byte sequence that is not valid in the set becomes U+FFFD. False, with `error`
    // describing why, only when the name is unknown or this system cannot convert its code
    // page; `text` is then unspecified.
    virtual bool Decode(const std::wstring& charset, const std::string& bytes, std::wstring& text,
                        std::wstring& error) const = 0;
};

// `bytes` without the byte-order mark of `codePage`'s own form, if they start with one.
std::string WithoutByteOrderMark(unsigned codePage, const std::string& bytes);

}  // namespace pelmora
