/*
 * Encodes in two steps: the encoder turns the text into bytes of the character set, then each byte
 * is kept or escaped by its value alone.
 */
#include "activex/upload_control/blocks/url_encoding.h"

namespace pelmora {

std::wstring UrlEncodeBytes(const std::string& bytes) {
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    std::wstring encoded;
    // Three characters per byte is the worst case, so the string need not grow in the loop.
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        // Where char is signed, 0xE6 would be negative and the shift below would index before
        // kHex.
        const auto byte = static_cast<unsigned char>(c);
        // ASCII ranges by value: the bytes are not characters of this program's locale.
        const bool alphanumeric =
            (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
        if (alphanumeric) {
            encoded.push_back(static_cast<wchar_t>(byte));
        } else if (byte == ' ') {
            encoded.push_back(L'+');
        } else {
            encoded.push_back(L'%');
            // High half first: 0x2E gives "2", then "E".
            encoded.push_back(kHex[byte >> 4]);
            encoded.push_back(kHex[byte & 0x0F]);
        }
    }
    return encoded;
}

bool UrlEncode(const TextEncoder& encoder, const std::wstring& charset, const std::wstring& text, std::wstring& encoded,
               std::wstring& error) {
    std::string bytes;
    // On failure `encoded` keeps what it held before.
    if (!encoder.Encode(charset, text, bytes, error)) return false;
    encoded = UrlEncodeBytes(bytes);
    return true;
}

}  // namespace pelmora
