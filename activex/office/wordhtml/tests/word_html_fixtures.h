#pragma once
// Test helpers: fixture files (UTF-8) as wide text, and small Word-style pages.
#include <fstream>
#include <sstream>
#include <string>

#include "activex/core/clipboard/utf8_text.h"

namespace pelmora::test {

inline std::string FixturePath(const std::string& relative) {
    return std::string(PELMORA_SOURCE_DIR) + "/activex/office/wordhtml/tests/fixtures/" + relative;
}

// The file's text; `found` tells a missing file from an empty one.
inline std::wstring ReadFixture(const std::string& relative, bool* found = nullptr) {
    std::ifstream in(FixturePath(relative), std::ios::binary);
    if (found) *found = static_cast<bool>(in);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Utf8ToText(bytes.str());
}

// An exported page with the given style sheet and body content.
inline std::wstring WordPage(const std::wstring& styleRules, const std::wstring& bodyContent) {
    return L"<html><head><title>t</title><style>\r\n" + styleRules + L"\r\n</style></head><body lang=EN-US>" +
           bodyContent + L"</body></html>";
}

}  // namespace pelmora::test
