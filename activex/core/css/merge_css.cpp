#include "activex/core/css/merge_css.h"

#include <algorithm>

#include "activex/core/css/merge_css_steps.h"
#include "activex/core/css/rule_plan.h"
#include "activex/core/css/rule_table.h"
#include "activex/core/css/tag_rewrite.h"

namespace pelmora {

// One walk over the HTML: every piece between two ">" that holds a "<" goes through all the
// steps at once (tag_rewrite.h); text outside tags and the tail after the last ">" are copied.
std::wstring MergeCssQuick(std::wstring html, std::wstring css) {
    const Collection rules = ReadStyleRules(css);
    if (rules.Count() == 0) return html;
    const RulePlan plan(rules);
    if (!plan.fitsOnePass()) return MergeCssStepByStep(std::move(html), std::move(css));

    std::wstring out;
    out.reserve(html.size() + html.size() / 2);
    TagRewriter rewriter(plan);
    std::wstring tag;
    const wchar_t* const text = html.data();
    size_t from = 0;
    for (size_t close = html.find(L'>'); close != std::wstring::npos; close = html.find(L'>', from)) {
        const size_t open = static_cast<size_t>(std::find(text + from, text + close, L'<') - text);
        out.append(html, from, open - from);
        if (open < close) {
            tag.assign(html, open, close + 1 - open);
            rewriter.Rewrite(tag);
            out += tag;
        } else {
            out += L'>';
        }
        from = close + 1;
    }
    out.append(html, from, std::wstring::npos);
    return out;
}

}  // namespace pelmora
