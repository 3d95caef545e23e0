#include "activex/core/css/merge_style_attribute.h"

#include <algorithm>

#include "activex/core/css/tag_scan.h"

namespace pelmora {
namespace {

constexpr size_t npos = std::wstring::npos;

bool IsQuote(wchar_t c) { return c == L'\'' || c == L'"'; }

// `\sstyle\s*=` at `at`: where the "=" ends, or npos.
size_t StyleEqualsEnd(const std::wstring& tag, size_t at) {
    if (!IsPatternSpace(tag[at]) || !SameText(tag, at + 1, L"style", 5)) return npos;
    size_t p = at + 6;
    while (p < tag.size() && IsPatternSpace(tag[p])) ++p;
    return p < tag.size() && tag[p] == L'=' ? p + 1 : npos;
}

// A quoted style value: the "=" before it ends at `equalsEnd`, its quotes stand at `open` and `close`.
struct QuotedStyle {
    size_t equalsEnd, open, close;
};

// The style value the pattern takes. A search from any start between two ">" reaches the same
// attributes as one from the first character there, which also reaches the most (the lazy run
// before `\sstyle` takes one character at least), so that start wins with its leftmost
// attribute; an attribute whose value does not close before the next ">" cannot match.
bool FindQuotedStyle(const std::wstring& tag, QuotedStyle& found) {
    for (size_t segment = 0; segment < tag.size();) {
        const size_t end = tag.find(L'>', segment);
        if (end == npos) return false;
        for (size_t at = segment + 1; at < end; ++at) {
            const size_t equalsEnd = StyleEqualsEnd(tag, at);
            if (equalsEnd == npos) continue;
            size_t open = equalsEnd;
            while (open < end && IsPatternSpace(tag[open])) ++open;
            if (open == end || !IsQuote(tag[open])) continue;
            const size_t close =
                static_cast<size_t>(std::find(tag.begin() + static_cast<std::ptrdiff_t>(open + 1),
                                              tag.begin() + static_cast<std::ptrdiff_t>(end), tag[open]) -
                                    tag.begin());
            if (close == end) continue;
            found = {equalsEnd, open, close};
            return true;
        }
        segment = end + 1;
    }
    return false;
}

void AppendWithSingleQuotes(std::wstring& out, const std::wstring& text, size_t from, size_t to) {
    const size_t start = out.size();
    out.append(text, from, to - from);
    std::replace(out.begin() + static_cast<std::ptrdiff_t>(start), out.end(), L'"', L'\'');
}

}  // namespace

// The pattern's own test, `\sstyle\s*=\s*['"]` found in the tag, holds wherever the rebuilding
// pattern matches, so only the second is looked for; where the first holds alone (a value that
// never closes), the tag takes a new attribute as one without a style does.
std::wstring MergeStyleAttribute(const std::wstring& tag, const std::wstring& declarations) {
    std::wstring merged;
    merged.reserve(tag.size() + declarations.size() + 10);
    QuotedStyle style;
    if (FindQuotedStyle(tag, style)) {
        merged.append(tag, 0, style.equalsEnd);
        merged += L'"';
        AppendWithSingleQuotes(merged, declarations, 0, declarations.size());
        merged += L';';
        AppendWithSingleQuotes(merged, tag, style.open + 1, style.close);
        merged += L'"';
        merged.append(tag, style.close + 1, npos);
    } else {
        merged.append(tag, 0, tag.empty() ? 0 : tag.size() - 1);
        merged += L" style=\"";
        AppendWithSingleQuotes(merged, declarations, 0, declarations.size());
        merged += L"\">";
    }
    return merged;
}

}  // namespace pelmora
