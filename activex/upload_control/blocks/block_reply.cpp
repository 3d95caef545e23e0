/*
 * Checks an answer in order of cost: status and presence first, then decoding, then the name
 * itself.
 */
#include "activex/upload_control/blocks/block_reply.h"

#include "activex/core/general/text_functions.h"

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
    // Trimming follows the removal of line breaks, so a space before a final CR LF is trimmed as
    // well.
    name = TrimSpaces(name);
    if (name.empty() || name.find(L'<') != std::wstring::npos) return std::nullopt;
    return name;
}

}  // namespace pelmora
