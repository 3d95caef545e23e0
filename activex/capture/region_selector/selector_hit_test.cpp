/*
 * Finds the topmost selector part at a point and picks the pointer for it. The drawn geometry and
 * its visibility flags come from the view passed in, so the answer is as current as that view. The
 * resulting part and index are all that the cursor choice needs.
 */
#include "activex/capture/region_selector/selector_hit_test.h"

namespace pelmora {

namespace {

// Left and top belong to the rectangle, right and bottom do not, so an empty or reversed rectangle
// contains no point.
bool Inside(const SelectionRect& r, int32_t x, int32_t y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

}  // namespace

SelectorHit HitTestSelector(const SelectorView& view, int32_t x, int32_t y) {
    if (view.framesVisible) {
        // Handles go before lines because they cover the lines' ends and middles. Where handles
        // overlap, as on a tiny selection, the lowest index wins.
        for (int32_t i = 0; i < 8; ++i) {
            const ViewPoint& h = view.handles[static_cast<size_t>(i)];
            if (Inside({h.x, h.y, h.x + kHandleSize, h.y + kHandleSize}, x, y)) return {SelectorPart::kHandle, i};
        }
        for (int32_t i = 0; i < 4; ++i)
            if (Inside(view.lines[static_cast<size_t>(i)], x, y)) return {SelectorPart::kLine, i};
    }
    if (view.selectionVisible && Inside(view.selection, x, y)) return {SelectorPart::kSelection, 0};
    return {SelectorPart::kView, 0};
}

SelectorCursor CursorOf(const SelectorHit& hit) {
    switch (hit.part) {
        case SelectorPart::kHandle: {
            constexpr SelectorCursor kHandles[8] = {
                SelectorCursor::kSizeNorthWest,  SelectorCursor::kSizeWestEast,   SelectorCursor::kSizeNorthEast,
                SelectorCursor::kSizeNorthSouth, SelectorCursor::kSizeNorthWest,  SelectorCursor::kSizeWestEast,
                SelectorCursor::kSizeNorthEast,  SelectorCursor::kSizeNorthSouth,
            };
            // Opposite handles, i and i + 4, share a pointer; an index outside the table gives the
            // arrow.
            return hit.index >= 0 && hit.index < 8 ? kHandles[hit.index] : SelectorCursor::kArrow;
        }
        case SelectorPart::kLine:
            return hit.index == 0 || hit.index == 2 ? SelectorCursor::kSizeNorthSouth : SelectorCursor::kSizeWestEast;
        case SelectorPart::kSelection:
            return SelectorCursor::kSizeAll;
        default:
            return SelectorCursor::kArrow;
    }
}

}  // namespace pelmora
