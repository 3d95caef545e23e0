#pragma once
// TextEncoder over the C library's iconv (not on Windows, whose converter uses code pages).
#include "activex/core/multipart/text_encoder.h"

namespace pelmora {

class IconvTextEncoder final : public TextEncoder {
public:
    bool Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                std::wstring& error) const override;
};

}  // namespace pelmora
