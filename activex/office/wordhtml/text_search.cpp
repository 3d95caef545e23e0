/*
 * Scans forwards or backwards for a marker, folding only A to Z in the text, so the result does
 * not depend on the locale. The needle is compared as given: a capital letter in it never matches.
 */
#include "activex/office/wordhtml/text_search.h"

namespace pelmora {

namespace {

wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// The caller must ensure that the needle fits at this position; no bounds are checked here.
bool MatchesAt(const std::wstring& text, size_t at, const std::wstring& lowerNeedle) {
    for (size_t i = 0; i < lowerNeedle.size(); ++i) {
        if (AsciiLower(text[at + i]) != lowerNeedle[i]) return false;
    }
    return true;
}

}  // namespace

size_t FindNoCase(const std::wstring& text, const std::wstring& lowerNeedle, size_t from) {
    if (lowerNeedle.empty() || text.size() < lowerNeedle.size()) return std::wstring::npos;
    const size_t last = text.size() - lowerNeedle.size();
    const wchar_t first = lowerNeedle[0];
    for (size_t at = from; at <= last; ++at) {
        if (AsciiLower(text[at]) == first && MatchesAt(text, at, lowerNeedle)) return at;
    }
    return std::wstring::npos;
}

size_t FindLastNoCase(const std::wstring& text, const std::wstring& lowerNeedle) {
    if (lowerNeedle.empty() || text.size() < lowerNeedle.size()) return std::wstring::npos;
    // Decrementing inside the test lets the unsigned index reach 0 without wrapping: 10 characters
    // and a needle of 3 try 7 down to 0.
    for (size_t at = text.size() - lowerNeedle.size() + 1; at-- > 0;) {
        if (MatchesAt(text, at, lowerNeedle)) return at;
    }
    return std::wstring::npos;
}

}  // namespace pelmora
