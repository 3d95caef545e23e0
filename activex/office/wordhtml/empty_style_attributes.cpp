#include "activex/office/wordhtml/empty_style_attributes.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

namespace {

constexpr size_t kNone = std::wstring::npos;

// End of "style=", a quote, white space and the same quote at `at`, or kNone.
size_t EmptyAttributeEnd(const FoldedText& t, size_t at) {
    static const std::wstring kName = L"style=";
    if (!t.IsText(at, kName)) return kNone;
    size_t i = at + kName.size();
    const bool single = t.Is(i, L'\'');
    if (!single && !t.Is(i, L'"')) return kNone;
    const wchar_t quote = single ? L'\'' : L'"';
    ++i;
    while (t.IsSpace(i)) ++i;
    return t.Is(i, quote) ? i + 1 : kNone;
}

}  // namespace

std::wstring RemoveEmptyStyleAttributes(std::wstring text) {
    const FoldedText t(text);
    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<') || !t.IsWord(p + 1)) continue;
        size_t nameEnd = p + 1;
        while (t.IsWord(nameEnd)) ++nameEnd;
        if (!t.IsSpace(nameEnd)) continue;
        if (tagEnd != kNone && tagEnd < nameEnd) tagEnd = t.Find(L'>', nameEnd);
        if (tagEnd == kNone) break;  // no tag can end any more

        // The first empty attribute after the white space that follows the name.
        size_t attribute = kNone, attributeEnd = kNone;
        for (size_t s = nameEnd + 1; s < tagEnd; ++s) {
            attributeEnd = EmptyAttributeEnd(t, s);
            if (attributeEnd != kNone) {
                attribute = s;
                break;
            }
        }
        if (attribute == kNone) continue;

        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, attribute - copied);
        out.append(text, attributeEnd, tagEnd + 1 - attributeEnd);
        copied = tagEnd + 1;
        p = tagEnd;
    }
    if (copied == 0) return text;
    out.append(text, copied, kNone);
    return out;
}

}  // namespace pelmora
