// Any style sheet and HTML (split at the first NUL byte, each byte one character): the older
// inliner's one pass gives exactly the text of the patterns it stands for, wherever the pattern
// engine answers for them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "activex/core/css/fuzz/sheet_and_html.h"
#include "activex/core/css/merge_css_older.h"
#include "activex/core/css/tests/merge_css_by_pattern.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring css, html, expected;
    pelmora::fuzz::SplitSheetAndHtml(data, size, css, html);
    if (!pelmora::fuzz::RunUnlessTheEngineGivesUp([&] { return pelmora::test::MergeCssByPattern(html, css); },
                                                  expected))
        return 0;
    if (pelmora::MergeCss(html, css) != expected) std::abort();
    return 0;
}
