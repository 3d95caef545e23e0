#pragma once
// What the inliners' fuzz targets share: a fuzz input read as a style sheet and an HTML text,
// and the run of a pattern form that only the engine's own limits may stop.
#include <cstddef>
#include <cstdint>
#include <string>

#include "activex/core/regex/reg_exp.h"

namespace pelmora::fuzz {

// The input split at its first NUL byte, each byte one character.
inline void SplitSheetAndHtml(const uint8_t* data, size_t size, std::wstring& css, std::wstring& html) {
    std::wstring* part = &css;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part == &css) {
            part = &html;
            continue;
        }
        *part += static_cast<wchar_t>(data[i]);
    }
}

// `patterns()` into `result`; false when the engine gave up on it. A rejected pattern is a
// fault and goes on.
template <typename Patterns>
bool RunUnlessTheEngineGivesUp(Patterns patterns, std::wstring& result) {
    try {
        result = patterns();
        return true;
    } catch (const RegExpError& e) {
        if (std::string(e.what()).find("match failed") == std::string::npos) throw;
        return false;
    }
}

}  // namespace pelmora::fuzz
