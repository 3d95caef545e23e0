/*
 * Turns bytes in a named character set into wide text. The name gives a code page, whose byte
 * order mark is removed first; UTF-16 is then assembled here, while other sets go through
 * SystemCodePage and the system converter. Failures return false with a description in error.
 */
#include "activex/core/upload_win/code_page_decoder.h"

#include <windows.h>

#include <climits>

#include "activex/core/upload_win/system_code_page.h"

namespace pelmora {

bool CodePageTextDecoder::Decode(const std::wstring& charset, const std::string& bytes, std::wstring& text,
                                 std::wstring& error) const {
    text.clear();
    unsigned codePage = CodePageOfCharset(charset);
    if (codePage == 0) {
        error = L"unknown character set \"" + charset + L"\"";
        return false;
    }
    const std::string clean = WithoutByteOrderMark(codePage, bytes);
    if (codePage == kCodePageUtf16LittleEndian || codePage == kCodePageUtf16BigEndian) {
        // The converter has no UTF-16 code pages: the units straight from the bytes; an odd
        // last byte is no character.
        const bool little = codePage == kCodePageUtf16LittleEndian;
        for (size_t i = 0; i + 1 < clean.size(); i += 2) {
            const auto first = static_cast<unsigned char>(clean[i]), second = static_cast<unsigned char>(clean[i + 1]);
            // The bytes 61 00 give 0x0061 in little-endian order and 0x6100 in big-endian order.
            text.push_back(static_cast<wchar_t>(little ? first | (second << 8) : (first << 8) | second));
        }
        if (clean.size() % 2 != 0) text.push_back(L'\uFFFD');
        return true;
    }
    codePage = SystemCodePage(codePage, charset, error);
    if (codePage == 0) return false;
    // The converter treats a length of zero as an error, so an empty reply, or one holding only a
    // mark, must succeed here.
    if (clean.empty()) return true;
    if (clean.size() > INT_MAX) {
        error = L"the reply is too long to convert";
        return false;
    }
    const int length = static_cast<int>(clean.size());
    // Without a buffer the call only counts the wide characters needed. Flags of 0 leave out
    // MB_ERR_INVALID_CHARS, so an invalid UTF-8 byte becomes U+FFFD instead of failing the whole
    // text.
    const int needed = MultiByteToWideChar(codePage, 0, clean.data(), length, nullptr, 0);
    if (needed <= 0) {
        error = L"the bytes cannot be converted from character set \"" + charset + L"\"";
        return false;
    }
    text.resize(static_cast<size_t>(needed));
    const int written = MultiByteToWideChar(codePage, 0, clean.data(), length, text.data(), needed);
    if (written <= 0) {
        error = L"the bytes cannot be converted from character set \"" + charset + L"\"";
        return false;
    }
    text.resize(static_cast<size_t>(written));
    return true;
}

}  // namespace pelmora
