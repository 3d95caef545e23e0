#pragma once
// Small text helpers of the Windows tests.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pelmora::testing {

// The whole file as bytes ("" when it cannot be read).
inline std::string ReadAll(const std::wstring& path) {
    std::ifstream file{std::filesystem::path(path), std::ios::binary};
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// A "|"-joined list such as OriginalFiles; no entries for "".
inline std::vector<std::wstring> SplitAtBars(const std::wstring& text) {
    std::vector<std::wstring> parts;
    if (text.empty()) return parts;
    size_t start = 0;
    for (size_t bar; (bar = text.find(L'|', start)) != std::wstring::npos; start = bar + 1)
        parts.push_back(text.substr(start, bar - start));
    parts.push_back(text.substr(start));
    return parts;
}

// A file's address as Office writes it into HTML: "file:///" and the path with "/" for "\\".
inline std::string FileAddress(const std::filesystem::path& path) {
    std::string address = "file:///" + path.string();
    for (char& c : address)
        if (c == '\\') c = '/';
    return address;
}

// How often `part` occurs in `text` (overlapping occurrences count).
inline size_t CountOccurrences(const std::wstring& text, const std::wstring& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

}  // namespace pelmora::testing
