/*
 * Reads the "Key:Value" lines at the start of an HTML clipboard block and cuts text out of the
 * block at the byte offsets they give. The block stays in UTF-8 bytes, since an offset into the
 * decoded text would land elsewhere after any non-ASCII character. HeaderOffset finds a value,
 * parses it and checks it against the block, and its result can go straight to TextFrom.
 */
#include "activex/core/clipboard/html_format.h"

#include <limits>

#include "activex/core/clipboard/utf8_text.h"
#include "activex/core/general/text_functions.h"

namespace pelmora {

const wchar_t kHtmlClipboardFormat[] = L"HTML Format";

namespace {

bool IsKeyCharacter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9');
}

// Walks the leading "Key:Value" lines; stops at the first line of another form (the HTML).
std::optional<std::wstring> FindHeaderValue(const std::wstring& text, const std::wstring& key) {
    size_t line = 0;
    while (line < text.size()) {
        size_t colon = line;
        while (colon < text.size() && IsKeyCharacter(text[colon])) ++colon;
        if (colon == line || colon >= text.size() || text[colon] != L':') return std::nullopt;
        size_t end = text.find_first_of(L"\r\n", colon + 1);
        if (end == std::wstring::npos) end = text.size();
        // A key with an empty value is passed over, so a later line with the same key can still
        // answer.
        if (end > colon + 1 && EqualsIgnoringCase(text.substr(line, colon - line), key))
            return text.substr(colon + 1, end - colon - 1);
        line = text.find_first_not_of(L"\r\n", end);
        if (line == std::wstring::npos) break;
    }
    return std::nullopt;
}

// Bytes taken by the leading "Key:Value" lines.
size_t HeaderSize(const std::string& bytes) {
    // This scan follows the same line rules as FindHeaderValue; if they drift apart, HeaderValue
    // may cut off lines that the search would accept.
    size_t line = 0;
    while (line < bytes.size()) {
        size_t colon = line;
        while (colon < bytes.size() && IsKeyCharacter(static_cast<unsigned char>(bytes[colon]))) ++colon;
        if (colon == line || colon >= bytes.size() || bytes[colon] != ':') return line;
        const size_t end = bytes.find_first_of("\r\n", colon + 1);
        if (end == std::string::npos) return bytes.size();
        line = bytes.find_first_not_of("\r\n", end);
        if (line == std::string::npos) return bytes.size();
    }
    return line;
}

}  // namespace

// Without a zero byte, find gives npos and substr keeps the whole string.
HtmlClipboardBlock::HtmlClipboardBlock(const std::string& raw) : bytes_(raw.substr(0, raw.find('\0'))) {}

std::wstring HtmlClipboardBlock::Text() const { return Utf8ToText(bytes_); }

std::optional<std::wstring> HtmlClipboardBlock::HeaderValue(const std::wstring& key) const {
    return FindHeaderValue(Utf8ToText(bytes_.substr(0, HeaderSize(bytes_))), key);
}

std::optional<size_t> HtmlClipboardBlock::HeaderOffset(const std::wstring& key) const {
    const std::optional<std::wstring> value = HeaderValue(key);
    if (!value) return std::nullopt;
    const std::optional<size_t> offset = ParseHeaderOffset(*value);
    if (!offset || *offset > bytes_.size()) return std::nullopt;
    return offset;
}

std::wstring HtmlClipboardBlock::TextFrom(size_t offset) const {
    // Past the end, substr would throw std::out_of_range.
    if (offset >= bytes_.size()) return std::wstring();
    return Utf8ToText(bytes_.substr(offset));
}

std::wstring GetHTMLHeaderValue(const std::wstring& text, const std::wstring& key) {
    std::optional<std::wstring> value = FindHeaderValue(text, key);
    // A missing key or empty value yields the whole text, not an empty string.
    return value ? *value : text;
}

std::optional<size_t> ParseHeaderOffset(const std::wstring& value) {
    if (value.empty()) return std::nullopt;
    size_t number = 0;
    for (wchar_t c : value) {
        if (c < L'0' || c > L'9') return std::nullopt;
        const size_t digit = static_cast<size_t>(c - L'0');
        // Checked before multiplying so the sum below cannot wrap: with a 32-bit size_t, 429496729
        // may still take the digit 5 (4294967295) but not 6.
        if (number > (std::numeric_limits<size_t>::max() - digit) / 10) return std::nullopt;
        number = number * 10 + digit;
    }
    return number;
}

}  // namespace pelmora
