#pragma once
// Characters as the pattern engine sees them when it ignores case, for code that scans HTML by
// hand and must agree with the patterns to the byte (the one-pass style-sheet inliner).
#include <array>
#include <cstdint>

namespace pelmora {

// FoldForMatching of U+0000 to U+00FF: the engine's own table (PatternTraits), not a copy.
const std::array<wchar_t, 256>& LatinFoldTable();
wchar_t FoldBeyondLatin(wchar_t c);

// The form in which the engine compares a character with a pattern character: two characters
// match a literal of each other when their forms are equal. Follows the engine's own case
// tables (the C library's on one platform, the system's on the other), not a fixed ASCII rule.
// Inline, since the scanners fold nearly every character they pass.
inline wchar_t FoldForMatching(wchar_t c) {
    static const std::array<wchar_t, 256>& latin = LatinFoldTable();
    const auto code = static_cast<uint32_t>(c);
    return code < latin.size() ? latin[code] : FoldBeyondLatin(c);
}

// What "[a-zA-Z]" takes with case ignored.
inline bool IsPatternLetter(wchar_t c) {
    const wchar_t f = FoldForMatching(c);
    return f >= L'a' && f <= L'z';
}

// What "[a-zA-Z0-9]" takes with case ignored.
inline bool IsPatternLetterOrDigit(wchar_t c) { return IsPatternLetter(c) || (c >= L'0' && c <= L'9'); }

// What "\w" takes with case ignored: "[a-zA-Z0-9_]".
inline bool IsPatternWordCharacter(wchar_t c) { return IsPatternLetterOrDigit(c) || FoldForMatching(c) == L'_'; }

// What "\s" takes: the script engine's white space and line terminators.
bool IsPatternSpaceBeyondAscii(wchar_t c);
inline bool IsPatternSpace(wchar_t c) {
    const auto code = static_cast<uint32_t>(c);
    if (code >= 0x80) return IsPatternSpaceBeyondAscii(c);
    return code == 0x20 || (code >= 0x09 && code <= 0x0D);
}

}  // namespace pelmora
