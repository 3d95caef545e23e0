#include "activex/office/wordhtml/absolute_position.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

std::wstring RemoveAbsolutePositions(std::wstring text) {
    constexpr size_t kNone = std::wstring::npos;
    const FoldedText t(text);
    const std::wstring style = L"style=", position = L"position:", absolute = L"absolute";
    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" after the last tag start asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<') || !t.IsWord(p + 1)) continue;
        if (tagEnd != kNone && tagEnd < p + 2) tagEnd = t.Find(L'>', p + 2);
        if (tagEnd == kNone) break;  // no tag can end any more

        // One name character, then the first "style=" (which may even begin inside the name),
        // then the first positioning after it; one after a later "style=" would be after it too.
        size_t valueFrom = kNone;
        for (size_t s = p + 2; s + style.size() <= tagEnd; ++s) {
            if (t.IsText(s, style)) {
                valueFrom = s + style.size();
                break;
            }
        }
        if (valueFrom == kNone) continue;
        size_t at = kNone, end = kNone;
        for (size_t m = valueFrom; m + position.size() <= tagEnd && at == kNone; ++m) {
            if (!t.IsText(m, position)) continue;
            size_t i = m + position.size();
            while (t.IsSpace(i)) ++i;
            if (!t.IsText(i, absolute)) continue;
            at = m;
            end = i + absolute.size();
        }
        if (at == kNone) continue;

        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, p - copied);
        out += L'<';  // the pattern writes its own brackets
        out.append(text, p + 1, at - p - 1);
        out.append(text, end, tagEnd - end);
        out += L'>';
        copied = tagEnd + 1;
        p = tagEnd;
    }
    if (copied == 0) return text;
    out.append(text, copied, kNone);
    return out;
}

}  // namespace pelmora
