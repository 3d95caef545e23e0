/*
 * Walks the text for opening markers, works out where each one ends, then looks for the nearest
 * closing marker and hands the block to the callback. Both searches are shared by all openings and
 * move only forward, which keeps the walk linear.
 */
#pragma once
// ForEachBlock, the template of delimited_blocks.h.
#include "activex/office/wordhtml/forward_search.h"

namespace pelmora {

template <typename OnBlock>
void ForEachBlock(const FoldedText& t, const BlockMarkers& markers, OnBlock onBlock) {
    constexpr size_t kNone = std::wstring::npos;
    auto nextTagEnd = MakeNextWhere(t.Size(), [&](size_t i) { return t.Is(i, L'>'); });
    auto nextClose = MakeNextWhere(t.Size(), [&](size_t i) { return t.IsText(i, markers.close); });
    // Where the opening marker that starts at `at` ends, or kNone.
    const auto openingEnd = [&](size_t at) -> size_t {
        if (!t.IsText(at, markers.open)) return kNone;
        size_t end = at + markers.open.size();
        switch (markers.rest) {
            case OpeningRest::None:
                return end;
            case OpeningRest::DigitsThen: {
                const size_t digits = end;
                while (t.IsDigit(end)) ++end;
                // Without a digit, or with something other than `tail` after the digits, this is
                // no opening marker.
                return end > digits && t.IsText(end, markers.tail) ? end + markers.tail.size() : kNone;
            }
            case OpeningRest::SpaceTagEnd:
                if (!t.IsSpace(end)) return kNone;
                [[fallthrough]];
            case OpeningRest::TagEnd: {
                const size_t tagEnd = nextTagEnd.From(end);
                return tagEnd == kNone ? kNone : tagEnd + 1;
            }
        }
        return kNone;
    };
    // `markers.open` must not be empty, as its first character drives the search.
    for (size_t p = t.Find(markers.open[0], 0); p != kNone; p = t.Find(markers.open[0], p + 1)) {
        const size_t contentStart = openingEnd(p);
        if (contentStart == kNone) continue;
        // With `leastContent` 1, "<a></a></a>" is searched from 4 rather than 3, so the block
        // closes at 7 and holds "</a>".
        const size_t close = nextClose.From(contentStart + markers.leastContent);
        // No closing marker from here on: no later opening marker finds one either.
        if (close == kNone) return;
        const Block block{p, contentStart, close, close + markers.close.size()};
        onBlock(block);
        // The loop adds one, so the search resumes exactly at the block's end and blocks never
        // overlap.
        p = block.end - 1;
    }
}

}  // namespace pelmora
