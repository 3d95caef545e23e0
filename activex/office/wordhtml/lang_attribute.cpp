#include "activex/office/wordhtml/lang_attribute.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

std::wstring RemoveLangAttributes(std::wstring text) {
    constexpr size_t kNone = std::wstring::npos;
    const FoldedText t(text);
    const std::wstring lang = L"lang=";
    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!t.Is(p, L'<') || !t.IsWord(p + 1)) continue;
        size_t nameEnd = p + 1;
        while (t.IsWord(nameEnd)) ++nameEnd;
        if (tagEnd != kNone && tagEnd < nameEnd) tagEnd = t.Find(L'>', nameEnd);
        if (tagEnd == kNone) break;  // no tag can end any more

        // White space cannot stand inside the name, so the attribute is looked for after it.
        size_t attribute = kNone, valueEnd = kNone;
        for (size_t s = nameEnd; s + lang.size() < tagEnd; ++s) {
            if (!t.IsSpace(s) || !t.IsText(s + 1, lang)) continue;
            size_t i = s + 1 + lang.size();
            while (t.IsWord(i) || t.Is(i, L'-')) ++i;
            if (i == s + 1 + lang.size()) continue;
            attribute = s;
            valueEnd = i;
            break;
        }
        if (attribute == kNone) continue;

        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, attribute - copied);
        out.append(text, valueEnd, tagEnd + 1 - valueEnd);
        copied = tagEnd + 1;
        p = tagEnd;
    }
    if (copied == 0) return text;
    out.append(text, copied, kNone);
    return out;
}

}  // namespace pelmora
