#pragma once

#include <optional>
#include <string>

#include "activex/office/wordhtml/folded_text.h"
#include "activex/office/wordhtml/forward_search.h"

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

// The span that `spanEnd` finds at `s` holds, as a stop for a forward search.
template <typename SpanEnd>
struct SpanStartsAt {
    const FoldedText* t;
    const SpanEnd* spanEnd;
    bool operator()(size_t s) const { return (*spanEnd)(*t, s) != kNoTagCut; }
};

// CutInEachTag for the steps whose cut is the first span of a tag that starts at or after a point
// of the tag: `from(t, tagStart, nameEnd)` gives that point (kNoTagCut: the tag has none), and
// `spanEnd(t, s)` the end of the span that starts at `s` (kNoTagCut: none starts there). The span
// is replaced by `insert`. `spanEnd` must look no further than the first ">" after `s`: then its
// answer is the same in whichever tag `s` is asked for, and one search running ahead serves every
// tag, those that start inside another tag (and share its end) too, so a tag is read once
// however many starts lie inside it.
template <typename From, typename SpanEnd>
std::wstring CutFirstSpanInEachTag(std::wstring text, From from, SpanEnd spanEnd, const std::wstring& insert = {}) {
    std::optional<NextWhere<SpanStartsAt<SpanEnd>>> next;
    return CutInEachTag(std::move(text),
                        [&](const FoldedText& t, size_t tagStart, size_t nameEnd, size_t tagEnd) -> TagCut {
                            const size_t start = from(t, tagStart, nameEnd);
                            if (start == kNoTagCut) return {};
                            if (!next) next.emplace(t.Size(), SpanStartsAt<SpanEnd>{&t, &spanEnd});
                            const size_t s = next->From(start);
                            if (s == kNoTagCut || s >= tagEnd) return {};
                            return {s, spanEnd(t, s), insert};
                        });
}

}  // namespace pelmora
