/*
 * Splits, trims, cuts and compares wide text, returning new strings and leaving the arguments
 * unchanged. LowerChar is the one case rule for comparing: ToLowerText applies it to a copy and
 * both comparisons to each pair of characters, so they agree with each other. Every operation
 * works on single wchar_t units.
 */
#include "activex/core/general/text_functions.h"

#include <algorithm>
#include <cwctype>

namespace pelmora {

wchar_t LowerChar(wchar_t c) {
    // Arithmetic keeps A to Z independent of the C locale; only characters above 0x7F reach
    // towlower.
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    if (c > 0x7F) return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return c;
}

namespace {

bool SameIgnoringCase(wchar_t a, wchar_t b) { return LowerChar(a) == LowerChar(b); }

}  // namespace

std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& delimiter) {
    std::vector<std::wstring> parts;
    // An empty delimiter is found at start without moving it on, so the loop below would never
    // end.
    if (delimiter.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    // The search resumes after the delimiter, so matches never overlap: "aaa" split at "aa" gives
    // "" and "a".
    for (size_t found; (found = text.find(delimiter, start)) != std::wstring::npos; start = found + delimiter.size())
        parts.push_back(text.substr(start, found - start));
    parts.push_back(text.substr(start));
    return parts;
}

std::wstring TrimSpaces(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return L"";
    const size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

std::wstring CutAtDelimiter(const std::wstring& text, const std::wstring& delimiter) {
    const size_t found = text.find(delimiter);
    // An empty delimiter is found at 0 and gives "", unlike SplitText.
    return found == std::wstring::npos ? text : text.substr(0, found);
}

std::wstring ToLowerText(const std::wstring& text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) c = LowerChar(c);
    return lower;
}

std::wstring ToUpperText(const std::wstring& text) {
    std::wstring upper(text);
    for (wchar_t& c : upper) {
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        else if (c > 0x7F)
            c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    }
    return upper;
}

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameIgnoringCase);
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
    // The size test must come first, because std::equal reads prefix.size() characters from text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameIgnoringCase);
}

}  // namespace pelmora
