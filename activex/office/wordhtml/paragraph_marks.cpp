/*
 * Copies the stretches between paragraph marks into a new string and skips the marks, so the input
 * itself is never edited.
 */
#include "activex/office/wordhtml/paragraph_marks.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

std::wstring RemoveEmptyParagraphMarks(std::wstring text) {
    static const std::wstring kOpen = L"<o:p>", kSpace = L"&nbsp;", kClose = L"</o:p>";
    const FoldedText folded(text);
    std::wstring out;
    size_t copied = 0;
    for (size_t p = 0; p < text.size(); ++p) {
        if (!folded.Is(p, L'<') || !folded.IsText(p, kOpen)) continue;
        size_t i = p + kOpen.size();
        while (folded.IsText(i, kSpace)) i += kSpace.size();
        if (!folded.IsText(i, kClose)) continue;

        if (out.empty()) out.reserve(text.size());
        out.append(text, copied, p - copied);
        copied = i + kClose.size();
        p = copied - 1;
    }
    // A removed mark ends past position 0, so 0 means none was found. An empty out would not tell:
    // it is also empty after a mark at the very start.
    if (copied == 0) return text;
    out.append(text, copied, std::wstring::npos);
    return out;
}

}  // namespace pelmora
