/*
 * Cuts a text to a fixed field, keeping one place for the NUL.
 */
#include "client/shell/tip_text.h"

namespace pelmora::traydesk {

std::wstring FitTipText(std::wstring_view text, std::size_t capacity) {
    if (capacity == 0) return std::wstring();
    if (text.size() < capacity) return std::wstring(text);
    std::size_t length = capacity - 1;
    if (length > 0) {
        const auto last = static_cast<unsigned long>(text[length - 1]);
        // With capacity 64 and a pair at indexes 62 and 63, length drops from 63 to 62.
        if (last >= 0xD800 && last <= 0xDBFF) --length;  // its low half would be cut off
    }
    return std::wstring(text.substr(0, length));
}

}  // namespace pelmora::traydesk
