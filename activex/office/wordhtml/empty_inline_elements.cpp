#include "activex/office/wordhtml/empty_inline_elements.h"

#include <string_view>

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr std::wstring_view kNames[] = {L"span", L"font", L"b", L"strong", L"u", L"underline", L"i", L"a"};
constexpr size_t kNone = std::wstring::npos;

// The listed name after the "<" at `p` that white space or ">" follows, or an empty view. At most
// one can: no name is another followed by white space or ">".
std::wstring_view NameAt(const FoldedText& t, size_t p) {
    for (const std::wstring_view name : kNames) {
        const size_t end = p + 1 + name.size();
        if (t.IsText(p + 1, name) && (t.IsSpace(end) || t.Is(end, L'>'))) return name;
    }
    return {};
}

// One pass of the pattern into `out`: "<", a name, up to the first ">", then "</", the same name
// and ">". False, with `out` untouched, when nothing matches.
bool RemoveEmptyInlineElementsOnce(const std::wstring& text, std::wstring& out) {
    const FoldedText t(text);
    size_t copied = 0;
    bool any = false;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<')) continue;
        const std::wstring_view name = NameAt(t, p);
        if (name.empty()) continue;
        const size_t nameEnd = p + 1 + name.size();
        if (tagEnd != kNone && tagEnd < nameEnd) tagEnd = t.Find(L'>', nameEnd);
        if (tagEnd == kNone) break;  // no element can end any more
        const size_t close = tagEnd + 1;
        if (!t.IsText(close, L"</") || !t.IsText(close + 2, name) || !t.Is(close + 2 + name.size(), L'>')) continue;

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

}  // namespace

// A pass is repeated rather than removals stacked within one scan: a removal can join a new
// opening tag from its two sides, and a later pass, not the same one, is what lets it take a
// closing tag.
std::wstring RemoveEmptyInlineElements(std::wstring text) {
    std::wstring next;
    while (RemoveEmptyInlineElementsOnce(text, next)) text.swap(next);
    return text;
}

}  // namespace pelmora
