#pragma once
// What lies under the pointer in the region selector, top to bottom: the eight handles, the four
// lines, the inside of a finished selection, the frozen view. The window draws all of them itself
// and routes each mouse message to the SelectionModel call of the part hit, with the cursor of
// that part.
#include <cstdint>

#include "activex/capture/region_selector/selection_model.h"

namespace pelmora {

enum class SelectorPart { kView, kSelection, kLine, kHandle };

enum class SelectorCursor { kArrow, kSizeAll, kSizeNorthSouth, kSizeWestEast, kSizeNorthWest, kSizeNorthEast };

struct SelectorHit {
    SelectorPart part = SelectorPart::kView;
    int32_t index = 0;  // of the line (0 top, 1 left, 2 bottom, 3 right) or the handle (0..7)
    friend bool operator==(const SelectorHit& a, const SelectorHit& b) {
        return a.part == b.part && a.index == b.index;
    }
};

SelectorHit HitTestSelector(const SelectorView& view, int32_t x, int32_t y);

// Lines 0 and 2 size north-south, 1 and 3 west-east; handles 0 and 4 north-west to south-east,
// 2 and 6 north-east to south-west, 1 and 5 west-east, 3 and 7 north-south; the inside moves; the
// view shows the selector's arrow.
SelectorCursor CursorOf(const SelectorHit& hit);

}  // namespace pelmora
