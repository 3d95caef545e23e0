/*
 * Converts text between UTF-16 and a given code page. Both directions first ask the system for the
 * length, then convert into a string of that size. Empty input, input longer than INT_MAX units
 * and a failed conversion all give an empty string, so a caller cannot tell them apart.
 */
#include "common/win/win_text.h"

#include <climits>

namespace pelmora {

std::wstring MultiByteToWide(const std::string& bytes, UINT codePage) {
    if (bytes.empty() || bytes.size() > INT_MAX) return L"";
    const int size = static_cast<int>(bytes.size());
    // With the length given, no terminator is counted and embedded nulls are kept.
    const int needed = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    if (needed <= 0) return L"";
    std::wstring text(static_cast<size_t>(needed), L'\0');
    const int written = MultiByteToWideChar(codePage, 0, bytes.data(), size, text.data(), needed);
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text;
}

std::string WideToMultiByte(const std::wstring& text, UINT codePage) {
    if (text.empty() || text.size() > INT_MAX) return "";
    const int size = static_cast<int>(text.size());
    const int needed = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return "";
    std::string bytes(static_cast<size_t>(needed), '\0');
    const int written = WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), needed, nullptr, nullptr);
    bytes.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return bytes;
}

}  // namespace pelmora
