// Any style sheet and HTML (split at the first NUL byte, each byte one character): the one-pass
// inliner gives exactly the text of the step-by-step form, and never gives up where that form
// answers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/core/css/fuzz/sheet_and_html.h"
#include "activex/core/css/merge_css.h"
#include "activex/core/css/merge_css_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring css, html, expected;
    pelmora::fuzz::SplitSheetAndHtml(data, size, css, html);
    if (!pelmora::fuzz::RunUnlessTheEngineGivesUp([&] { return pelmora::MergeCssStepByStep(html, css); }, expected))
        return 0;
    if (pelmora::MergeCssQuick(html, css) != expected) std::abort();
    return 0;
}
