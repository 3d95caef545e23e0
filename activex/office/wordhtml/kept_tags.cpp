/*
 * Scans the text once through a case-folded view and copies it from the original, so what stays
 * keeps its spelling.
 */
#include "activex/office/wordhtml/kept_tags.h"

#include <vector>

#include "activex/core/general/text_functions.h"
#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

std::wstring RemoveTagsNotStartingWith(const std::wstring& text, const std::wstring& words) {
    constexpr size_t kNone = std::wstring::npos;
    const std::vector<std::wstring> kept = SplitText(words, L"|");
    const FoldedText folded(text);
    const auto isKept = [&](size_t at) {
        for (const std::wstring& word : kept) {
            // A prefix test: "p" also keeps "<pre>", while "</p>" needs its own word "/p".
            if (folded.IsText(at, word)) return true;
        }
        return false;
    };
    std::wstring out;
    out.reserve(text.size());
    size_t begin = 0;
    // Each piece up to a ">" loses the text from its first "<" that starts no kept tag.
    for (size_t close = folded.Find(L'>', 0); close != kNone; close = folded.Find(L'>', begin)) {
        // Unless a "<" below moves it, the piece is copied whole, ">" included.
        size_t keep = close + 1;
        for (size_t p = begin; p < close; ++p) {
            if (folded.Is(p, L'<') && !isKept(p + 1)) {
                keep = p;
                break;
            }
        }
        out.append(text, begin, keep - begin);
        begin = close + 1;
    }
    // An unclosed "<" after the last ">" stays; begin may equal the size, which appends nothing.
    out.append(text, begin, kNone);
    return out;
}

}  // namespace pelmora
