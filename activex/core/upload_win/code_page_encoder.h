#pragma once
// TextEncoder over the Windows code pages: a page's character-set name picks the code page.
#include "text_encoder.h"

namespace pelmora {

class CodePageTextEncoder final : public TextEncoder {
public:
    bool Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                std::wstring& error) const override;
};

// The code page of a character-set name, or 0 when the name is unknown. UTF-16 names answer
// 1200 (little-endian) or 1201 (big-endian).
unsigned CodePageOfCharset(const std::wstring& charset);

}  // namespace pelmora
