// Any style sheet and HTML (split at the first NUL byte, each byte one character): the inliner
// either answers or gives up with RegExpError; it never builds a broken pattern.
#include <cstddef>
#include <cstdint>
#include <string>

#include "activex/core/css/merge_css.h"
#include "activex/core/regex/reg_exp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring css, html;
    std::wstring* part = &css;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && part == &css) {
            part = &html;
            continue;
        }
        *part += static_cast<wchar_t>(data[i]);
    }
    try {
        (void)pelmora::MergeCssQuick(html, css);
    } catch (const pelmora::RegExpError& e) {
        // Only the engine's own limits may stop it; a rejected pattern is a fault.
        if (std::string(e.what()).find("match failed") == std::string::npos) throw;
    }
    return 0;
}
