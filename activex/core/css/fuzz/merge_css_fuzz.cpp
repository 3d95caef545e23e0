// Any style sheet and HTML (split at the first NUL byte, each byte one character): the one-pass
// inliner gives exactly the text of the step-by-step form, and never gives up where that form
// answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/core/css/merge_css.h"
#include "activex/core/css/merge_css_steps.h"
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
    std::wstring expected;
    try {
        expected = pelmora::MergeCssStepByStep(html, css);
    } catch (const pelmora::RegExpError& e) {
        // Only the engine's own limits may stop it; a rejected pattern is a fault.
        if (std::string(e.what()).find("match failed") == std::string::npos) throw;
        return 0;
    }
    if (pelmora::MergeCssQuick(html, css) != expected) std::abort();
    return 0;
}
