#include "activex/office/wordhtml/empty_spans.h"

#include <algorithm>
#include <vector>

#include "activex/core/regex/match_folding.h"

namespace pelmora {

namespace {

// `out` ends with the pattern text `word`, compared in folded form.
bool EndsWith(const std::wstring& out, const wchar_t* word, size_t length) {
    if (out.size() < length) return false;
    const size_t from = out.size() - length;
    for (size_t k = 0; k < length; ++k) {
        if (FoldForMatching(out[from + k]) != FoldForMatching(word[k])) return false;
    }
    return true;
}

}  // namespace

// An empty span is "<span", no ">", then "></span>": every one ends at a "</span>" and two can
// only overlap as a span inside the other's opening tag, which the pattern, matching leftmost,
// never takes alone. The text is therefore copied character by character, and whenever the copy
// ends in "></span>" the leftmost "<span" after the ">" before it that completes an empty span is
// cut off again: what a later pass would find only after this removal joins its two sides is found
// at once, and the copy never holds an empty span.
std::wstring RemoveEmptySpans(const std::wstring& text) {
    static const wchar_t kOpen[] = L"<span";
    static const wchar_t kClose[] = L"></span>";
    constexpr size_t kOpenLength = 5, kCloseLength = 8;
    const wchar_t n = FoldForMatching(L'n'), greater = FoldForMatching(L'>');

    std::wstring out;
    out.reserve(text.size());
    std::vector<size_t> greaters;  // where the copy holds ">"
    std::vector<size_t> opens;     // where the copy holds "<span"
    for (const wchar_t c : text) {
        out += c;
        const wchar_t folded = FoldForMatching(c);
        if (folded == n) {
            if (EndsWith(out, kOpen, kOpenLength)) opens.push_back(out.size() - kOpenLength);
            continue;
        }
        if (folded != greater) continue;
        if (EndsWith(out, kClose, kCloseLength)) {
            // greaters.back() is the ">" that ends the opening tag; the span starts after the one before.
            const size_t tagEnd = out.size() - kCloseLength;
            const size_t after = greaters.size() >= 2 ? greaters[greaters.size() - 2] + 1 : 0;
            const auto open = std::lower_bound(opens.begin(), opens.end(), after);
            if (open != opens.end() && *open + kOpenLength <= tagEnd) {
                const size_t start = *open;
                out.resize(start);
                opens.erase(open, opens.end());
                while (!greaters.empty() && greaters.back() >= start) greaters.pop_back();
                continue;
            }
        }
        greaters.push_back(out.size() - 1);
    }
    return out;
}

}  // namespace pelmora
