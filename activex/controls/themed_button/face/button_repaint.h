#pragma once
// The portable part of the button's repaint: clearing, the state overrides, the face by style,
// where the icon goes and the colour of the caption. The window layer draws the icon between the
// face and the caption.
#include <cstdint>

#include "activex/controls/drawing/canvas.h"
#include "activex/controls/drawing/region_shapes.h"
#include "activex/controls/themed_button/face/face_inputs.h"

namespace pelmora {

// Distance of a side-aligned icon or caption from the edge when a style sets none of its own.
constexpr int32_t kDefaultEdgeMargin = 3;

// Draws the face of `in.style` over the cleared surface and returns the style's edge margin
// (3; 4 for styles 7 and 8; 6 for style 9; 7 for style 10). Styles 6 and unknown ones draw
// nothing.
int32_t PaintButtonFace(Canvas& canvas, const FaceInputs& in);

struct RepaintConditions {
    bool shown = true;        // the host has shown the control
    bool designMode = false;  // the host is being designed, not run
    bool toggleOn = false;    // a toggle button whose value is on
    bool enabled = true;
};

struct RepaintResult {
    bool drawn = false;  // false while the control is not shown: nothing but the clear
    int32_t state = kStateNormal;
    int32_t edgeMargin = kDefaultEdgeMargin;
};

// Steps of the repaint up to the face: clear to the current background; stop when not shown;
// the overrides (design mode draws hot except style 5, a toggle that is on draws pressed, a
// disabled control draws disabled over the system button face); then the face. `in.state` is the
// state before the overrides; the result holds the state after them, which the control keeps.
RepaintResult RepaintFace(Canvas& canvas, FaceInputs in, const RepaintConditions& conditions);

// Where an icon of `size` pixels goes by its alignment: 0 centre, 1 left, 2 right, 3 top,
// 4 bottom, anything else (0, 0). Side alignments keep `margin` from the edge.
PixelPoint IconPosition(int32_t iconAlign, int32_t width, int32_t height, int32_t size, int32_t margin);

// The caption's colour in a state: the button text colour (the control's font colour, its
// highlight colour when hot or pressed), grey text when disabled.
Rgb CaptionColour(int32_t state, bool useCustomColors, Rgb fontColor, Rgb fontHighlightColor,
                  const SystemColours& system);

}  // namespace pelmora
