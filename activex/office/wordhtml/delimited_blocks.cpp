#include "activex/office/wordhtml/delimited_blocks.h"

namespace pelmora {

namespace {

// The text with each block replaced: its content kept when `keepContent`, nothing otherwise.
std::wstring ReplaceBlocks(const std::wstring& text, const BlockMarkers& markers, bool keepContent) {
    const FoldedText t(text);
    std::wstring out;
    size_t copied = 0;
    ForEachBlock(t, markers, [&](const Block& block) {
        if (copied == 0 && out.empty()) out.reserve(text.size());
        out.append(text, copied, block.start - copied);
        if (keepContent) out.append(text, block.contentStart, block.contentEnd - block.contentStart);
        copied = block.end;
    });
    if (copied == 0) return text;
    out.append(text, copied, std::wstring::npos);
    return out;
}

}  // namespace

std::wstring RemoveBlocks(const std::wstring& text, const BlockMarkers& markers) {
    return ReplaceBlocks(text, markers, false);
}

std::wstring UnwrapBlocks(const std::wstring& text, const BlockMarkers& markers) {
    return ReplaceBlocks(text, markers, true);
}

}  // namespace pelmora
