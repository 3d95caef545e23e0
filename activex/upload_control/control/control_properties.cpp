/*
 * Turns property text into the values the control keeps. The Apply functions assign their output
 * only after the text is accepted, so a refused write leaves the earlier value standing.
 */
#include "activex/upload_control/control/control_properties.h"

#include <limits>

#include "activex/core/general/numbers.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {

SizeWrite ApplyBlockSizeKb(const std::wstring& text, int64_t& blockBytes) {
    int32_t kilobytes = 0;
    const SizeWrite write = ApplyLocalSize(text, kilobytes);
    if (write != SizeWrite::Changed) return write;
    // Multiplied in 64 bits so the range check sees the true product: 2097151 KB fits, 2097152 KB
    // is 2^31 bytes and overflows.
    const int64_t bytes = int64_t{kilobytes} * 1024;
    if (bytes > std::numeric_limits<int32_t>::max() || bytes < std::numeric_limits<int32_t>::min())
        return SizeWrite::Overflow;
    if (bytes <= 0) return SizeWrite::Unchanged;
    blockBytes = bytes;
    return SizeWrite::Changed;
}

// Drops unusable pieces rather than refusing the list: "JPG|.png| gif" gives "jpg|gif", the dot
// ruling out the second.
bool ApplyAllowedExtensions(const std::wstring& text, std::wstring& list) {
    const std::wstring lower = ToLowerText(text);
    std::wstring kept;
    size_t start = 0;
    for (;;) {
        const size_t bar = lower.find(L'|', start);
        const std::wstring piece = TrimSpaces(lower.substr(start, bar == std::wstring::npos ? bar : bar - start));
        const bool plain =
            !piece.empty() && piece.find_first_not_of(L"abcdefghijklmnopqrstuvwxyz0123456789") == std::wstring::npos;
        if (plain) kept += (kept.empty() ? L"" : L"|") + piece;
        if (bar == std::wstring::npos) break;
        start = bar + 1;
    }
    if (kept.empty()) return false;
    list = kept;
    return true;
}

bool ApplyFileType(const std::wstring& text, std::wstring& fileType) {
    const std::wstring lower = ToLowerText(text);
    // The outer bars stop fragments such as "med" from matching; empty text becomes "||" and is
    // refused.
    if (std::wstring(L"|file|media|flash|image|").find(L"|" + lower + L"|") == std::wstring::npos) return false;
    fileType = lower;
    return true;
}

// Case-sensitive: "ZH-CN" gives "en".
std::wstring NormaliseControlLanguage(const std::wstring& text) {
    return text == L"zh-cn" || text == L"zh-tw" ? text : L"en";
}

// Even empty text or "false" gives true.
bool ParseMultiFile(const std::wstring& text) { return text != L"0"; }

}  // namespace pelmora
