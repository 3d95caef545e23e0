#pragma once
// Option strings and small text helpers shared by the whole library.
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

// Value of `key` in an option text such as "mode:html;api:0". Keys compare without case,
// values are trimmed of spaces, a piece with more than one key/value delimiter is ignored,
// and the first matching piece wins.
std::wstring GetOption(const std::wstring& text, const std::wstring& key, const std::wstring& defaultValue,
                       const std::wstring& pairDelimiter = L";", const std::wstring& keyValueDelimiter = L":");

// Decimal text of `number`, zero-padded to at least `width` digits, or to the digit count of
// `maximum` when that is wider. Digits are never dropped, so numbered files stay distinct.
std::wstring PadNumber(int32_t number, int32_t width, int32_t maximum);

// The text before the first occurrence of `delimiter`, or the whole text.
std::wstring CutAtDelimiter(const std::wstring& text, const std::wstring& delimiter);

// A CSS length in centimetres turned into points ("2cm" -> "56.7"); "pt" lengths lose their unit,
// anything else comes back trimmed.
std::wstring ToPoints(const std::wstring& text);

// Seventeen digits: yyyyMMddHHmmss and milliseconds.
std::wstring FormatTimeStamp(int year, int month, int day, int hour, int minute, int second, int millisecond);

// The pieces between the occurrences of `delimiter`, empty ones included ("a||b" gives
// "a", "", "b"); the whole text as one piece when the delimiter is empty.
std::vector<std::wstring> SplitText(const std::wstring& text, const std::wstring& delimiter);

// Spaces removed from both ends (only spaces, as option values are trimmed).
std::wstring TrimSpaces(const std::wstring& text);

// Lower-cased copy; ASCII letters always, other letters as the C library knows them.
std::wstring ToLowerText(const std::wstring& text);

// Comparisons without regard to case, lowering as ToLowerText does.
bool EqualsIgnoringCase(const std::wstring& a, const std::wstring& b);
bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix);

}  // namespace pelmora
