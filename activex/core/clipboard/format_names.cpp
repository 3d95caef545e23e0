/*
 * Answers the names of predefined clipboard formats from a fixed table and tests a caller's list
 * of names for a prefix; the two functions share no state.
 */
#include "activex/core/clipboard/format_names.h"

#include <algorithm>

#include "activex/core/general/text_functions.h"

namespace pelmora {

std::optional<std::wstring> PredefinedFormatName(uint32_t formatId) {
    static const wchar_t* const kNames[] = {
        L"Text",
        L"Bitmap Picture",
        L"Meta-File Picture",
        L"Microsoft Symbolic Link (SYLK) data.",
        L"Software Arts' Data Interchange information.",
        L"",
        L"Text (OEM)",
        L"DIB Bitmap Picture",
        L"Colour Palette",
        L"Pen Data",
        L"RIFF Audio data",
        L"Wave File",
        L"Text (Unicode)",
        L"Enhanced Meta-File Picture",
        L"File List",
        L"",
        L"",
    };
    // Zero has to be refused before the subtraction below, because 0 - 1 wraps in unsigned
    // arithmetic and would index far outside the table. Format 17 reads index 16, the last entry.
    if (formatId < 1 || formatId > sizeof kNames / sizeof kNames[0]) return std::nullopt;
    return std::wstring(kNames[formatId - 1]);
}

bool HasFormatNamePrefix(const std::vector<std::wstring>& names, const std::wstring& prefix) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::wstring& name) { return StartsWithIgnoringCase(name, prefix); });
}

}  // namespace pelmora
