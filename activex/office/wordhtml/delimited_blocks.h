#pragma once
// Blocks that open with a marker and end with the first closing marker after it (conditional
// comments, VML shape types and shapes, picture fallbacks), found in one pass: the matches of an
// ignore-case pattern `OPEN[\s\S]*?CLOSE` (or `+?`) as a global search finds them, without the
// search from every opening marker to the end of the text that such a pattern makes when the
// closing marker is missing.
#include <string>
#include <string_view>

#include "activex/office/wordhtml/folded_text.h"

namespace pelmora {

// What the opening marker holds after its fixed start.
enum class OpeningRest {
    None,        // nothing: `<!--\[if gte vml 1\]>`
    DigitsThen,  // one or more digits and the fixed `tail`: `<!--\[if gte mso [0-9]+\]>`
    TagEnd,      // anything up to the first ">": `<v:shapetype[^>]*?>`
    SpaceTagEnd  // white space first, then up to the first ">": `<v:shape(?=\s)[^>]*?>`
};

struct BlockMarkers {
    std::wstring_view open;
    OpeningRest rest = OpeningRest::None;
    std::wstring_view tail;  // for DigitsThen
    std::wstring_view close;
    size_t leastContent = 0;  // 1 for `+?`: the closing marker starts at least one character on
};

// One block: [start, contentStart) is the opening marker, [contentEnd, end) the closing one.
struct Block {
    size_t start, contentStart, contentEnd, end;
};

// Calls `onBlock(block)` for every block, in text order, as a global search finds them (the
// next search starts where a block ends). Linear: every marker search runs ahead only.
template <typename OnBlock>
void ForEachBlock(const FoldedText& t, const BlockMarkers& markers, OnBlock onBlock);

// Every block removed.
std::wstring RemoveBlocks(const std::wstring& text, const BlockMarkers& markers);
// Every block replaced by what it holds between its markers (`$1` of `OPEN([\s\S]+?)CLOSE`).
std::wstring UnwrapBlocks(const std::wstring& text, const BlockMarkers& markers);

}  // namespace pelmora

#include "activex/office/wordhtml/delimited_blocks_impl.h"
