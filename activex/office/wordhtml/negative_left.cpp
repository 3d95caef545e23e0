#include "activex/office/wordhtml/negative_left.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// End of `head` ("PROPERTY:"), blanks, "-" and a run of digits and points at `at` (all before
// `limit`), or kNone.
size_t NegativeValueEnd(const FoldedText& t, size_t at, const std::wstring& head, size_t limit) {
    if (!t.IsText(at, head)) return kNone;
    size_t i = at + head.size();
    while (i < limit && t.IsSpace(i)) ++i;
    if (i >= limit || !t.Is(i, L'-')) return kNone;
    const size_t digits = ++i;
    while (i < limit && (t.IsDigit(i) || t.Is(i, L'.'))) ++i;
    return i == digits ? kNone : i;
}

}  // namespace

std::wstring SetNegativeLeftToZero(std::wstring text, const std::wstring& property) {
    const FoldedText t(text);
    const std::wstring style = L"style=";
    const std::wstring head = property + L":";
    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<') || !t.IsWord(p + 1)) continue;
        size_t nameEnd = p + 1;
        while (t.IsWord(nameEnd)) ++nameEnd;
        if (tagEnd != kNone && tagEnd < nameEnd) tagEnd = t.Find(L'>', nameEnd);
        if (tagEnd == kNone) break;  // no tag can end any more

        // The first white space followed by "style=" after the tag name; white space cannot
        // stand inside the name, so the name's length does not matter.
        size_t valueFrom = kNone;
        for (size_t s = nameEnd; s + style.size() < tagEnd; ++s) {
            if (t.IsSpace(s) && t.IsText(s + 1, style)) {
                valueFrom = s + 1 + style.size();
                break;
            }
        }
        if (valueFrom == kNone) continue;
        // The first negative value after it; one after a later "style=" would be after it too.
        size_t at = valueFrom, valueEnd = kNone;
        for (; at < tagEnd; ++at) {
            valueEnd = NegativeValueEnd(t, at, head, tagEnd);
            if (valueEnd != kNone) break;
        }
        if (valueEnd == kNone) continue;

        if (out.empty()) out.reserve(text.size() + 16);
        out.append(text, copied, at - copied);
        out += property;
        out += L":0";
        out.append(text, valueEnd, tagEnd + 1 - valueEnd);
        copied = tagEnd + 1;
        p = tagEnd;
    }
    if (copied == 0) return text;
    out.append(text, copied, kNone);
    return out;
}

}  // namespace pelmora
