#include "activex/office/wordhtml/tag_end_blanks.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

std::wstring RemoveBlanksBeforeBareTagEnd(std::wstring text) {
    const FoldedText folded(text);
    std::wstring out;
    size_t copied = 0;
    for (size_t p = 0; p < text.size(); ++p) {
        if (!folded.Is(p, L'<')) continue;
        // The name takes every word character (none is white space), the blanks every white space.
        size_t nameEnd = p + 1;
        while (folded.IsWord(nameEnd)) ++nameEnd;
        if (nameEnd == p + 1) continue;
        size_t blanksEnd = nameEnd;
        while (folded.IsSpace(blanksEnd)) ++blanksEnd;
        if (blanksEnd == nameEnd || !folded.Is(blanksEnd, L'>')) {
            p = nameEnd - 1;  // no "<" inside the name
            continue;
        }

        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, nameEnd - copied);
        copied = blanksEnd;  // the ">" is copied with what follows
        p = blanksEnd;
    }
    if (out.empty()) return text;
    out.append(text, copied, std::wstring::npos);
    return out;
}

}  // namespace pelmora
