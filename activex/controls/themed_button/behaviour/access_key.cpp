/*
 * Scans left to right and stops at the first undoubled ampersand; skipping pairs makes "&&&x"
 * yield x.
 */
#include "activex/controls/themed_button/behaviour/access_key.h"

namespace pelmora {

std::optional<wchar_t> AccessKeyOf(std::wstring_view caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != L'&') continue;
        if (caption[i + 1] != L'&') return caption[i + 1];
        ++i;  // "&&": a literal ampersand
    }
    return std::nullopt;
}

}  // namespace pelmora
