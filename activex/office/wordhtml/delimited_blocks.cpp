/*
 * Turns each block that ForEachBlock reports into one edit, either dropping it whole or keeping
 * what lies between its markers. Positions refer to the input text throughout, as the result is
 * built only after the walk.
 */
#include "activex/office/wordhtml/delimited_blocks.h"

#include "activex/core/general/text_edits.h"

namespace pelmora {

namespace {

// The text with each block replaced: its content kept when `keepContent`, nothing otherwise.
std::wstring ReplaceBlocks(const std::wstring& text, const BlockMarkers& markers, bool keepContent) {
    const FoldedText t(text);
    TextEdits edits(text);
    ForEachBlock(t, markers, [&](const Block& block) {
        // A view into `text`, which outlives `edits`.
        const std::wstring_view content(text.data() + block.contentStart, block.contentEnd - block.contentStart);
        edits.Replace(block.start, block.end, keepContent ? content : std::wstring_view());
    });
    return std::move(edits).Result();
}

}  // namespace

std::wstring RemoveBlocks(const std::wstring& text, const BlockMarkers& markers) {
    return ReplaceBlocks(text, markers, false);
}

std::wstring UnwrapBlocks(const std::wstring& text, const BlockMarkers& markers) {
    return ReplaceBlocks(text, markers, true);
}

}  // namespace pelmora
