/*
 * Splits, trims, compares and formats the short texts that options and file names are made of. The
 * comparisons and ToLowerText share LowerChar, so they agree on what counts as the same letter.
 * GetOption builds on SplitText, TrimSpaces and EqualsIgnoringCase, and FormatTimeStamp on
 * PadNumber.
 */
#include "activex/core/general/options.h"

#include <algorithm>
#include <cwctype>

#include "activex/core/general/numbers.h"

namespace pelmora {
namespace {

wchar_t LowerChar(wchar_t c) {
    // ASCII is lowered by hand so that the C locale setting cannot change it; only characters
    // above 0x7F go to towlower.
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c - L'A' + L'a');
    if (c > 0x7F) return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return c;
}

bool SameIgnoringCase(wchar_t a, wchar_t b) { return LowerChar(a) == LowerChar(b); }

}  // namespace

std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& delimiter) {
    std::vector<std::wstring> parts;
    // An empty delimiter would be found at `start` again and again without moving on, so the loop
    // below would not end.
    if (delimiter.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (size_t found; (found = text.find(delimiter, start)) != std::wstring::npos; start = found + delimiter.size())
        parts.push_back(text.substr(start, found - start));
    // The tail is added even when empty, so the result has at least one piece: "a|" gives "a" and
    // "", and "" gives a single "".
    parts.push_back(text.substr(start));
    return parts;
}

std::wstring TrimSpaces(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring::npos) return L"";
    const size_t last = text.find_last_not_of(L' ');
    return text.substr(first, last - first + 1);
}

std::wstring ToLowerText(const std::wstring& text) {
    std::wstring lower(text);
    for (wchar_t& c : lower) c = LowerChar(c);
    return lower;
}

bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b) {
    // The four-iterator form of equal also compares the lengths, so a mere prefix does not match.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameIgnoringCase);
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
    // Here equal gets no end for `text`, so the size test must run first to keep it from reading
    // past a shorter text.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), SameIgnoringCase);
}

std::wstring GetOption(const std::wstring& text, const std::wstring& key, const std::wstring& defaultValue,
                       const std::wstring& pairDelimiter, const std::wstring& keyValueDelimiter) {
    if (text.empty()) return defaultValue;
    for (const std::wstring& piece : SplitText(text, pairDelimiter)) {
        const std::vector<std::wstring> parts = SplitText(piece, keyValueDelimiter);
        if (parts.size() != 2) continue;
        if (EqualsIgnoringCase(TrimSpaces(parts[0]), key)) return TrimSpaces(parts[1]);
    }
    return defaultValue;
}

// The field width counts digits only, with the minus sign put in front afterwards: 7 with width 2
// and maximum 100 gives "007", -7 gives "-007". A maximum of 0 or less has no effect.
std::wstring PadNumber(int32_t number, int32_t width, int32_t maximum) {
    int64_t fieldWidth = width < 0 ? 0 : width;
    if (maximum > 0) {
        const int64_t maximumDigits = static_cast<int64_t>(std::to_wstring(maximum).size());
        if (maximumDigits > fieldWidth) fieldWidth = maximumDigits;
    }
    const bool negative = number < 0;
    // Negated as 64-bit because the smallest int32_t has no positive counterpart in 32 bits.
    std::wstring digits = std::to_wstring(negative ? -static_cast<int64_t>(number) : static_cast<int64_t>(number));
    if (static_cast<int64_t>(digits.size()) < fieldWidth)
        digits.insert(0, static_cast<size_t>(fieldWidth) - digits.size(), L'0');
    if (negative) digits.insert(0, 1, L'-');
    return digits;
}

std::wstring CutAtDelimiter(const std::wstring& text, const std::wstring& delimiter) {
    const size_t found = text.find(delimiter);
    return found == std::wstring::npos ? text : text.substr(0, found);
}

std::wstring ToPoints(const std::wstring& text) {
    const std::wstring trimmed = TrimSpaces(text);
    // A unit takes two characters and its number at least one, so "cm" alone comes back as it is.
    if (trimmed.size() < 3) return trimmed;
    const std::wstring unit = ToLowerText(trimmed.substr(trimmed.size() - 2));
    const std::wstring number = trimmed.substr(0, trimmed.size() - 2);
    if (unit == L"cm") {
        const std::optional<double> value = ParseAutomationNumber(number);
        return value ? FormatNumber(*value * 28.35) : L"";
    }
    if (unit == L"pt") return number;
    return trimmed;
}

// The fixed widths make the parts readable without separators: 2024, 3, 5, 9, 7, 2 and 45 ms give
// "20240305090702045".
std::wstring FormatTimeStamp(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    auto two = [](int value) { return PadNumber(value, 2, 0); };
    return std::to_wstring(year) + two(month) + two(day) + two(hour) + two(minute) + two(second) +
           PadNumber(millisecond, 3, 0);
}

}  // namespace pelmora
