#include "activex/core/upload_win/code_page_encoder.h"

#include <windows.h>

#include <climits>

#include "activex/core/upload_win/system_code_page.h"

namespace pelmora {
namespace {

// Code pages that take no conversion flags and no default character (the ISO-2022 family,
// and GB18030, which holds every character).
bool TakesNoFlags(unsigned codePage) {
    return (codePage >= 50220 && codePage <= 50229) || codePage == 54936 || codePage == kCodePageUtf8;
}

// One call of the system converter; false when it fails or (with `replaced`) when it had to use
// the default character.
bool Convert(unsigned codePage, const wchar_t* text, int length, std::string& out, bool* replaced) {
    out.clear();
    if (length == 0) return true;
    const bool plain = TakesNoFlags(codePage);
    const DWORD flags = plain ? 0 : WC_NO_BEST_FIT_CHARS;
    const char* defaultCharacter = plain ? nullptr : "?";
    BOOL usedDefault = FALSE;
    BOOL* used = plain || !replaced ? nullptr : &usedDefault;
    const int needed = WideCharToMultiByte(codePage, flags, text, length, nullptr, 0, defaultCharacter, used);
    if (needed <= 0) return false;
    out.resize(static_cast<size_t>(needed));
    const int written =
        WideCharToMultiByte(codePage, flags, text, length, out.data(), needed, defaultCharacter, nullptr);
    if (written <= 0) return false;
    out.resize(static_cast<size_t>(written));
    if (replaced) *replaced = usedDefault != FALSE;
    return true;
}

bool IsHighSurrogate(wchar_t c) { return c >= 0xD800 && c <= 0xDBFF; }

}  // namespace

bool CodePageTextEncoder::Encode(const std::wstring& charset, const std::wstring& text, std::string& bytes,
                                 std::wstring& error) const {
    bytes.clear();
    unsigned codePage = CodePageOfCharset(charset);
    if (codePage == 0) {
        error = L"unknown character set \"" + charset + L"\"";
        return false;
    }
    const std::wstring clean = ReplaceLoneSurrogates(text);
    if (codePage == kCodePageUtf16LittleEndian || codePage == kCodePageUtf16BigEndian) {
        const bool little = codePage == kCodePageUtf16LittleEndian;
        bytes.reserve(clean.size() * 2);
        for (const wchar_t c : clean) {
            const char low = static_cast<char>(c & 0xFF), high = static_cast<char>((c >> 8) & 0xFF);
            bytes.push_back(little ? low : high);
            bytes.push_back(little ? high : low);
        }
        return true;
    }
    codePage = SystemCodePage(codePage, charset, error);
    if (codePage == 0) return false;
    if (clean.size() > INT_MAX) {
        error = L"the text is too long to convert";
        return false;
    }

    // The whole text at once; only when the converter had to replace something, character by
    // character, so that a character outside the basic plane (a surrogate pair) gives one "?" and
    // not two.
    bool replaced = false;
    if (!Convert(codePage, clean.data(), static_cast<int>(clean.size()), bytes, &replaced)) {
        error = L"the text cannot be converted to character set \"" + charset + L"\"";
        return false;
    }
    if (!replaced) return true;
    bytes.clear();
    std::string piece;
    for (size_t i = 0; i < clean.size();) {
        const int units = IsHighSurrogate(clean[i]) && i + 1 < clean.size() ? 2 : 1;
        bool pieceReplaced = false;
        if (Convert(codePage, clean.data() + i, units, piece, &pieceReplaced) && !pieceReplaced)
            bytes += piece;
        else
            bytes += '?';
        i += static_cast<size_t>(units);
    }
    return true;
}

}  // namespace pelmora
