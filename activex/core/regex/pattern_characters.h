#pragma once
// Character tests shared by the pattern and replacement readers: script syntax is ASCII.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace pelmora::regex_detail {

// "\s" of script patterns: white space and line terminators, as code-point ranges.
constexpr std::pair<uint32_t, uint32_t> kScriptSpaceRanges[] = {
    {0x09, 0x0D},     {0x20, 0x20},     {0xA0, 0xA0},     {0x1680, 0x1680}, {0x180E, 0x180E},
    {0x2000, 0x200A}, {0x2028, 0x2029}, {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};

inline bool IsDigit(wchar_t c) { return c >= '0' && c <= '9'; }
inline bool IsHex(wchar_t c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
inline bool IsAsciiLetter(wchar_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The value of `count` hex digits at `at`; false when there are fewer.
inline bool HexRun(const std::wstring& p, size_t at, size_t count, uint32_t& value) {
    if (at + count > p.size()) return false;
    value = 0;
    for (size_t k = 0; k < count; ++k) {
        const wchar_t c = p[at + k];
        if (!IsHex(c)) return false;
        value = value * 16 + static_cast<uint32_t>(IsDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return true;
}

}  // namespace pelmora::regex_detail
