#include "activex/office/wordhtml/simple_comments.h"

#include "activex/core/general/text_edits.h"
#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

std::wstring RemoveSimpleComments(const std::wstring& text) {
    constexpr size_t kNone = std::wstring::npos;
    const FoldedText t(text);
    auto nextClose = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>'); });
    TextEdits edits(text);
    for (size_t p = t.FindText(L"<!--", 0); p != kNone; p = t.FindText(L"<!--", p + 1)) {
        // The comment ends at the first ">" after its start, which must close "--" of its own.
        const size_t close = nextClose.From(p + 4);
        if (close == kNone) break;
        if (close < p + 6 || !t.IsText(close - 2, L"--")) continue;
        edits.Replace(p, close + 1);
        p = close;
    }
    return std::move(edits).Result();
}

}  // namespace pelmora
