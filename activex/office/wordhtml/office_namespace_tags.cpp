/*
 * Walks from one "<" to the next, checks the tag name character by character, and gathers each
 * matching tag as a deletion that TextEdits applies when the result is taken.
 */
#include "activex/office/wordhtml/office_namespace_tags.h"

#include "activex/core/general/text_edits.h"
#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

std::wstring RemoveOfficeNamespaceTags(const std::wstring& text) {
    constexpr size_t kNone = std::wstring::npos;
    const FoldedText t(text);
    auto nextTagEnd = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>'); });
    TextEdits edits(text);
    for (size_t p = t.Find(L'<', 0); p != kNone; p = t.Find(L'<', p + 1)) {
        size_t i = t.Is(p + 1, L'/') ? p + 2 : p + 1;
        if (!(t.Is(i, L'v') || t.Is(i, L'o') || t.Is(i, L'x')) || !t.Is(i + 1, L':')) continue;
        i += 2;
        if (!t.IsInRange(i, L'a', L'z')) continue;
        const size_t tagEnd = nextTagEnd.From(i);
        if (tagEnd == kNone) break;  // no later tag has an end either
        edits.Replace(p, tagEnd + 1);
        // The loop searches on from p + 1, just past the removed tag, so a "<" inside that tag is
        // not tried.
        p = tagEnd;
    }
    return std::move(edits).Result();
}

}  // namespace pelmora
