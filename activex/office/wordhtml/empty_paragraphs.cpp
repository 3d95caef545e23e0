#include "activex/office/wordhtml/empty_paragraphs.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

std::wstring FillEmptyParagraphs(std::wstring text) {
    constexpr size_t kNone = std::wstring::npos;
    const FoldedText folded(text);
    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNone
    for (size_t p = 0; p < text.size(); ++p) {
        if (!folded.Is(p, L'<') || !folded.Is(p + 1, L'p') || !(folded.IsSpace(p + 2) || folded.Is(p + 2, L'>')))
            continue;
        if (tagEnd != kNone && tagEnd < p + 2) tagEnd = folded.Find(L'>', p + 2);
        if (tagEnd == kNone) break;  // no paragraph tag can end any more
        if (!folded.IsText(tagEnd + 1, L"</p>")) continue;

        if (out.empty()) out.reserve(text.size() + text.size() / 8);
        out.append(text, copied, tagEnd + 1 - copied);
        out += L"&nbsp;";
        copied = tagEnd + 1;
        p = tagEnd + 4;  // after "</p>"
    }
    if (out.empty()) return text;
    out.append(text, copied, kNone);
    return out;
}

}  // namespace pelmora
