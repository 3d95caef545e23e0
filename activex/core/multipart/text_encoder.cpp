#include "text_encoder.h"

#include "options.h"

namespace pelmora {

bool IsUtf16CharsetName(const std::wstring& charset) {
    const std::wstring name = ToLowerText(TrimSpaces(charset));
    return name == L"unicode" || name == L"unicodefffe" || name == L"utf-16" || name == L"utf-16le" ||
           name == L"utf-16be" || name == L"ucs-2";
}

}  // namespace pelmora
