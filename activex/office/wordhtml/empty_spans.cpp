#include "activex/office/wordhtml/empty_spans.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// One pass of the pattern into `out`: "<span", then up to the first ">", then "</span>". False,
// with `out` untouched, when nothing matches.
bool RemoveEmptySpansOnce(const std::wstring& text, std::wstring& out) {
    const FoldedText t(text);
    size_t copied = 0;
    bool any = false;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<') || !t.IsText(p, L"<span")) continue;
        if (tagEnd != kNone && tagEnd < p + 5) tagEnd = t.Find(L'>', p + 5);
        if (tagEnd == kNone) break;  // no span can end any more
        if (!t.IsText(tagEnd + 1, L"</span>")) continue;

        if (!any) {
            out.clear();
            out.reserve(text.size());
            any = true;
        }
        out.append(text, copied, p - copied);
        copied = tagEnd + 8;
        p = copied - 1;
    }
    if (any) out.append(text, copied, kNone);
    return any;
}

}  // namespace

// A pass is repeated rather than removals stacked within one scan: a removal can join a new
// opening tag from its two sides, and a later pass, not the same one, is what lets it take a
// closing tag.
std::wstring RemoveEmptySpans(std::wstring text) {
    std::wstring next;
    while (RemoveEmptySpansOnce(text, next)) text.swap(next);
    return text;
}

}  // namespace pelmora
