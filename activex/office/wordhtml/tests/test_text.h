#pragma once
// Test helpers: fixture files (UTF-8) as wide text, and small Word-style pages.
#include <fstream>
#include <sstream>
#include <string>

namespace pelmora::test {

inline std::wstring DecodeUtf8(const std::string& bytes) {
    std::wstring out;
    for (size_t i = 0; i < bytes.size();) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra && i + k < bytes.size(); ++k) cp = (cp << 6) | (bytes[i + k] & 0x3F);
        i += 1 + extra;
        if (sizeof(wchar_t) == 2 && cp > 0xFFFF) {
            cp -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (cp >> 10));
            out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<wchar_t>(cp);
        }
    }
    return out;
}

inline std::string FixturePath(const std::string& relative) {
    return std::string(PELMORA_SOURCE_DIR) + "/activex/office/wordhtml/tests/fixtures/" + relative;
}

// The file's text; `found` tells a missing file from an empty one.
inline std::wstring ReadFixture(const std::string& relative, bool* found = nullptr) {
    std::ifstream in(FixturePath(relative), std::ios::binary);
    if (found) *found = static_cast<bool>(in);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return DecodeUtf8(bytes.str());
}

// An exported page with the given style sheet and body content.
inline std::wstring WordPage(const std::wstring& styleRules, const std::wstring& bodyContent) {
    return L"<html><head><title>t</title><style>\r\n" + styleRules + L"\r\n</style></head><body lang=EN-US>" +
           bodyContent + L"</body></html>";
}

}  // namespace pelmora::test
