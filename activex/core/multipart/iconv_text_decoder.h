#pragma once
// TextDecoder over the C library's iconv (not on Windows, whose converter uses code pages).
#include "activex/core/multipart/text_decoder.h"

namespace pelmora {

class IconvTextDecoder final : public TextDecoder {
public:
    bool Decode(const std::wstring& charset, const std::string& bytes, std::wstring& text,
                std::wstring& error) const override;
};

}  // namespace pelmora
