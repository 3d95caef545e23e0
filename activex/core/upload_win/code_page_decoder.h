#pragma once
// TextDecoder over the Windows code pages: the charset table (code_pages.h) picks the code page.
#include "activex/core/multipart/text_decoder.h"

namespace pelmora {

class CodePageTextDecoder final : public TextDecoder {
public:
    bool Decode(const std::wstring& charset, const std::string& bytes, std::wstring& text,
                std::wstring& error) const override;
};

}  // namespace pelmora
