#pragma once

#include <string>

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

// One span to cut out of a tag, and the text to put in its place. `from` is kNoTagCut when the tag
// keeps everything.
constexpr size_t kNoTagCut = std::wstring::npos;
struct TagCut {
    size_t from = kNoTagCut, to = kNoTagCut;
    std::wstring insert;
};

// One pass over `text` that cuts at most one span out of each tag, in text order. A tag is "<" and a
// name, up to the first ">" after the name. `findCut(t, tagStart, nameEnd, tagEnd)` gives the span, which
// lies within [tagStart, tagEnd + 1); after a cut the scan goes on after the tag's ">", so a tag that
// starts inside a cut one is never looked at. The ">" found is kept for the following tags while it
// is still ahead of them, so the whole pass stays linear as long as `findCut` only looks inside its tag.
// `text` comes back untouched when nothing was cut.
template <typename FindCut>
std::wstring CutInEachTag(std::wstring text, FindCut findCut) {
    const FoldedText folded(text);
    std::wstring out;
    size_t copied = 0;
    size_t tagEnd = 0;  // the first ">" at or after the last name end asked about, or kNoTagCut
    for (size_t p = 0; p < text.size(); ++p) {
        if (!folded.Is(p, L'<') || !folded.IsWord(p + 1)) continue;
        size_t nameEnd = p + 1;
        while (folded.IsWord(nameEnd)) ++nameEnd;
        if (tagEnd != kNoTagCut && tagEnd < nameEnd) tagEnd = folded.Find(L'>', nameEnd);
        if (tagEnd == kNoTagCut) break;  // no tag can end any more

        const TagCut cut = findCut(folded, p, nameEnd, tagEnd);
        if (cut.from == kNoTagCut) continue;

        if (out.empty()) out.reserve(text.size() + cut.insert.size());
        out.append(text, copied, cut.from - copied);
        out += cut.insert;
        out.append(text, cut.to, tagEnd + 1 - cut.to);
        copied = tagEnd + 1;
        p = tagEnd;
    }
    if (copied == 0) return text;
    out.append(text, copied, kNoTagCut);
    return out;
}

}  // namespace pelmora
