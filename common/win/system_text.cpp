/*
 * Turns result codes and GUIDs into text through fixed stack buffers, each sized for its longest
 * fixed-form result.
 */
#include "common/win/system_text.h"

#include <objbase.h>

#include <cwchar>
#include <iterator>

namespace pelmora {

std::wstring SystemErrorText(HRESULT code) {
    wchar_t message[512] = {};
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, static_cast<DWORD>(code), 0,
                       message, static_cast<DWORD>(std::size(message)), nullptr);
    // A failed lookup has length 0, so the text stays empty and the hex form below answers.
    std::wstring text(message, length);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (!text.empty()) return text;
    // Ten characters and the NUL fit, as in 0x80004005.
    wchar_t hex[16];
    swprintf(hex, std::size(hex), L"0x%08lX", static_cast<unsigned long>(code));
    return std::wstring(L"Error ") + hex;
}

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    // 39 characters and the NUL always fit: StringFromGUID2 cannot fail here.
    const int length = StringFromGUID2(guid, text, static_cast<int>(std::size(text)));
    // The length counts the NUL: 39 gives 38 characters, braces included.
    return std::wstring(text, length > 0 ? static_cast<size_t>(length - 1) : 0);
}

}  // namespace pelmora
