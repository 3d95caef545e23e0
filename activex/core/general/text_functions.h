#pragma once
// Small text helpers shared by the whole library: splitting, trimming, cutting and comparing
// without regard to case.
#include <string>
#include <vector>

namespace pelmora {

// The pieces between the occurrences of `delimiter`, empty ones included ("a||b" gives
// "a", "", "b"); the whole text as one piece when the delimiter is empty.
std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& delimiter);

// Spaces removed from both ends (only spaces, as option values are trimmed).
std::wstring TrimSpaces(const std::wstring& text);

// The text before the first occurrence of `delimiter`, or the whole text.
std::wstring CutAtDelimiter(const std::wstring& text, const std::wstring& delimiter);

// One character lower-cased: ASCII letters always, other letters as the C library knows them.
wchar_t LowerChar(wchar_t c);

// Lower-cased copy, character by character as LowerChar lowers them.
std::wstring ToLowerText(const std::wstring& text);

// Upper-cased copy; ASCII letters always, other letters as the C library knows them.
std::wstring ToUpperText(const std::wstring& text);

// Comparisons without regard to case, lowering as ToLowerText does.
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);
bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix);

}  // namespace pelmora
