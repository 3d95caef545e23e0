#pragma once
// The one-pass scan shared by the removals of empty elements ("<b></b>").
#include <string>
#include <string_view>

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace empty_elements_detail {

// One pass into `out`: "<" and the name `nameAt(t, p)` gives for the "<" at `p` (an empty view for
// none), up to the first ">", then "</", the same name and ">". False, with `out` untouched, when
// nothing matches.
template <typename NameAt>
bool RemoveOnce(const std::wstring& text, std::wstring& out, NameAt& nameAt) {
    constexpr size_t kNone = std::wstring::npos;
    const FoldedText folded(text);
    size_t copied = 0;
    bool any = false;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!folded.Is(p, L'<')) continue;
        const std::wstring_view name = nameAt(folded, p);
        if (name.empty()) continue;
        const size_t nameEnd = p + 1 + name.size();
        if (tagEnd != kNone && tagEnd < nameEnd) tagEnd = folded.Find(L'>', nameEnd);
        if (tagEnd == kNone) break;  // no element can end any more
        const size_t close = tagEnd + 1;
        if (!folded.IsText(close, L"</") || !folded.IsText(close + 2, name) ||
            !folded.Is(close + 2 + name.size(), L'>'))
            continue;

        if (!any) {
            out.clear();
            out.reserve(text.size());
            any = true;
        }
        out.append(text, copied, p - copied);
        copied = close + 3 + name.size();
        p = copied - 1;
    }
    if (any) out.append(text, copied, kNone);
    return any;
}

}  // namespace empty_elements_detail

// Every empty element that `nameAt` names removed, also where removing one empties another.
// A pass is repeated rather than removals stacked within one scan: a removal can join a new
// opening tag from its two sides, and a later pass, not the same one, is what lets it take a
// closing tag.
template <typename NameAt>
std::wstring RemoveEmptyElements(std::wstring text, NameAt nameAt) {
    std::wstring next;
    while (empty_elements_detail::RemoveOnce(text, next, nameAt)) text.swap(next);
    return text;
}

}  // namespace pelmora
