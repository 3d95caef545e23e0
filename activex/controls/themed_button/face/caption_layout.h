#pragma once
// Where and how the button's caption is drawn: its rectangle and text-format flags, from the
// measured caption, the alignment and the edge margin that the last repaint left.
#include <cstdint>
#include <string>

#include "activex/controls/drawing/canvas.h"

namespace pelmora {

// The control is never smaller than this in either direction (1/1440 inch units).
constexpr int32_t kMinimumButtonTwips = 300;

struct CaptionLayout {
    PixelRect faceRect;
    PixelRect captionRect;
    uint32_t captionFormat = kTextWordBreak | kTextCenter;  // a new control's format
};

// Measures `caption` on `canvas` (its size is the face) wrapped in (4, 4, W-4, H-4), and places
// it by `captionAlign`: 0 centre, 1 left, 2 right, 3 top, 4 bottom; any other value keeps the
// inner rectangle and `previousFormat`. Right-to-left reading adds its flag to the measuring
// and the format.
CaptionLayout LayoutCaption(Canvas& canvas, const std::wstring& caption, int32_t captionAlign, bool rightToLeft,
                            int32_t edgeMargin, uint32_t previousFormat);

}  // namespace pelmora
