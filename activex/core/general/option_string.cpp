/*
 * Looks up one value in a delimited option text by splitting it into pieces and each piece into
 * key and value.
 */
#include "activex/core/general/option_string.h"

#include <vector>

#include "activex/core/general/text_functions.h"

namespace pelmora {

std::wstring GetOption(const std::wstring& text, const std::wstring& key, const std::wstring& defaultValue,
                       const std::wstring& pairDelimiter, const std::wstring& keyValueDelimiter) {
    if (text.empty()) return defaultValue;
    for (const std::wstring& piece : SplitText(text, pairDelimiter)) {
        const std::vector<std::wstring> parts = SplitText(piece, keyValueDelimiter);
        if (parts.size() != 2) continue;
        // "mode:" still has two parts, so it yields "" and not the default.
        if (EqualsIgnoringCase(TrimSpaces(parts[0]), key)) return TrimSpaces(parts[1]);
    }
    return defaultValue;
}

}  // namespace pelmora
