#include "activex/core/css/merge_css.h"

#include <algorithm>

#include "activex/core/css/merge_css_steps.h"
#include "activex/core/css/rule_plan.h"
#include "activex/core/css/rule_table.h"
#include "activex/core/css/tag_rewrite.h"

namespace pelmora {
namespace {

// The output's size as the part done so far suggests it, with a tenth to spare. The output is
// sized early from a sample and grown again only when it outgrows that, so the written text is
// copied at most once or twice however the page grows (every growth also touches fresh memory).
void ReserveProjected(std::wstring& out, size_t more, size_t inputDone, size_t inputSize) {
    const double growth = static_cast<double>(out.size() + more) / static_cast<double>(inputDone + 1);
    const auto projected = static_cast<size_t>(growth * 1.1 * static_cast<double>(inputSize)) + 4096;
    out.reserve(std::max(out.size() + more, projected));
}

}  // namespace

// One walk over the HTML: every piece between two ">" that holds a "<" goes through all the
// steps at once (tag_rewrite.h); text outside tags and the tail after the last ">" are copied.
std::wstring MergeCssQuick(const std::wstring& html, const std::wstring& css) {
    const Collection rules = ReadStyleRules(css);
    if (rules.Count() == 0) return html;
    const RulePlan plan(rules);
    if (!plan.fitsOnePass()) return MergeCssStepByStep(html, css);

    const size_t sample = std::min<size_t>(html.size() / 16, 1 << 16);
    std::wstring out;
    out.reserve(2 * sample + 4096);
    bool projected = false;
    TagRewriter rewriter(plan);
    std::wstring tag;
    const wchar_t* const text = html.data();
    size_t from = 0;
    for (size_t close = html.find(L'>'); close != std::wstring::npos; close = html.find(L'>', from)) {
        const size_t open = static_cast<size_t>(std::find(text + from, text + close, L'<') - text);
        if (open < close) {
            tag.assign(html, open, close + 1 - open);
            rewriter.Rewrite(tag);
        } else {
            tag.clear();
        }
        const size_t more = open - from + std::max<size_t>(tag.size(), 1);
        if (out.capacity() - out.size() < more || (!projected && close + 1 >= sample)) {
            ReserveProjected(out, more, close + 1, html.size());
            projected = true;
        }
        out.append(html, from, open - from);
        if (open < close)
            out += tag;
        else
            out += L'>';
        from = close + 1;
    }
    out.append(html, from, std::wstring::npos);
    return out;
}

}  // namespace pelmora
