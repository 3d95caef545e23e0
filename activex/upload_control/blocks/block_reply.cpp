#include "activex/upload_control/blocks/block_reply.h"

namespace pelmora {

std::optional<std::wstring> AcceptedSavedName(const TextDecoder& decoder, const std::wstring& charset, int status,
                                              const std::optional<std::string>& body) {
    if (status != 200 || !body) return std::nullopt;
    std::wstring text;
    std::wstring error;
    if (!decoder.Decode(charset, *body, text, error)) return std::nullopt;
    std::wstring name;
    for (const wchar_t c : text)
        if (c != L'\r' && c != L'\n') name.push_back(c);
    const size_t first = name.find_first_not_of(L' ');
    if (first == std::wstring::npos) return std::nullopt;
    name = name.substr(first, name.find_last_not_of(L' ') - first + 1);
    if (name.find(L'<') != std::wstring::npos) return std::nullopt;
    return name;
}

}  // namespace pelmora
