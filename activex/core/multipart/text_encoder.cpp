/*
 * Overwrites unpaired surrogates in a copy of the text, so its length stays the same.
 */
#include "activex/core/multipart/text_encoder.h"

namespace pelmora {
namespace {

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(wchar_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::wstring ReplaceLoneSurrogates(const std::wstring& text) {
    std::wstring out = text;
    for (size_t i = 0; i < out.size(); ++i) {
        const wchar_t c = out[i];
        if (!IsHighSurrogate(c) && !IsLowSurrogate(c)) continue;
        // With 16-bit wchar_t, D83D DE00 is kept and both halves are passed over; D83D followed by
        // "x" becomes "?x".
        if (sizeof(wchar_t) == 2 && IsHighSurrogate(c) && i + 1 < out.size() && IsLowSurrogate(out[i + 1])) {
            ++i;  // a pair: one character
            continue;
        }
        out[i] = L'?';
    }
    return out;
}

}  // namespace pelmora
