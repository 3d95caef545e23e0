#pragma once
// TextEncoder over the Windows code pages: the charset table (code_pages.h) picks the code page.
#include "activex/core/multipart/text_encoder.h"

namespace pelmora {

class CodePageTextEncoder final : public TextEncoder {
public:
    bool Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                std::wstring& error) const override;
};

}  // namespace pelmora
