#include "activex/office/wordhtml/tag_blanks.h"

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

std::wstring TightenBlanksInTags(const std::wstring& text) {
    constexpr size_t kNone = std::wstring::npos;
    const FoldedText folded(text);
    std::wstring out;
    out.reserve(text.size());
    size_t begin = 0;
    // In each piece up to a ">", the patterns start at its first "<" followed by a word character;
    // a later one would only see part of the same range.
    for (size_t close = folded.Find(L'>', 0); close != kNone; close = folded.Find(L'>', begin)) {
        size_t from = kNone;
        for (size_t p = begin; p + 1 < close; ++p) {
            if (folded.Is(p, L'<') && folded.IsWord(p + 1)) {
                from = p + 2;
                break;
            }
        }
        if (from == kNone) {
            out.append(text, begin, close + 1 - begin);
        } else {
            out.append(text, begin, from - begin);
            const size_t tidied = out.size();
            for (size_t i = from; i < close;) {
                size_t run = i;
                while (run < close && folded.IsSpace(run)) ++run;
                if (run - i >= 2) {
                    out += L' ';
                    i = run;
                } else {
                    out += text[i++];
                }
            }
            // The white space before ">", only from the earliest place a run may start.
            if (out.size() > tidied && folded.IsSpace(close - 1)) out.pop_back();
            out += text[close];
        }
        begin = close + 1;
    }
    out.append(text, begin, kNone);
    return out;
}

}  // namespace pelmora
