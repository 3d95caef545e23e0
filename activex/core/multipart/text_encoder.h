#pragma once
// Wide text to the bytes of a named character set ("utf-8", "unicode", "gb2312", "big5", ...),
// without a byte-order mark. The name picks a code page from the library's charset table
// (code_pages.h); each platform supplies the converter: iconv natively, the code-page functions
// on Windows. Both give the same bytes.
#include <string>

#include "activex/core/general/code_pages.h"

namespace pelmora {

class TextEncoder {
public:
    virtual ~TextEncoder() = default;
    // The text in `charset`. Each character that the set cannot hold becomes "?" (in the set's
    // own form), as the platform's stream converter writes it, and so does a lone surrogate;
    // no best-fit look-alikes are used. False, with `error` describing why, only when the name
    // is unknown or this system cannot convert its code page; `bytes` is then unspecified.
    virtual bool Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                        std::wstring& error) const = 0;
};

// Where wchar_t has 16 bits, each surrogate that is not half of a pair becomes "?"; where it has
// 32 bits, every surrogate value does (none is a character).
std::wstring ReplaceLoneSurrogates(const std::wstring& text);

}  // namespace pelmora
