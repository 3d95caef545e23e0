/*
 * Carries a repaint from the cleared canvas to the finished face, and supplies the icon position
 * and caption colour for what is drawn over it. RepaintFace settles the state first, because the
 * painters read it from the inputs, and then hands over to PaintButtonFace. The edge margin that
 * comes back is meant for placing the icon and the caption, so the face has to be painted before
 * either is laid out.
 */
#include "activex/controls/themed_button/face/button_repaint.h"

#include "activex/controls/drawing/half_even.h"
#include "activex/controls/themed_button/face/basic_faces.h"
#include "activex/controls/themed_button/face/style10_painter.h"
#include "activex/controls/themed_button/face/style5_painters.h"
#include "activex/controls/themed_button/face/style789_painters.h"

namespace pelmora {

int32_t PaintButtonFace(Canvas& canvas, const FaceInputs& in) {
    switch (in.style) {
        case 0:
            DrawStyle0(canvas, in);
            break;
        case 1:
            DrawStyle1(canvas, in);
            break;
        case 2:
            DrawStyle2(canvas, in);
            break;
        case 3:
            DrawStyle3(canvas, in);
            break;
        case 4:
            DrawStyle4(canvas, in);
            break;
        case 5:
            if (in.useCustomColors)
                DrawStyle5Custom(canvas, in);
            else
                DrawStyle5(canvas, in);
            break;
        case 7:
            DrawStyle7(canvas, in);
            return 4;
        case 8:
            DrawStyle8(canvas, in);
            return 4;
        case 9:
            DrawStyle9(canvas, in);
            return 6;
        case 10:
            DrawStyle10(canvas, in);
            return 7;
        default:
            break;
    }
    return kDefaultEdgeMargin;
}

RepaintResult RepaintFace(Canvas& canvas, FaceInputs in, const RepaintConditions& conditions) {
    RepaintResult result;
    result.state = in.state;
    canvas.Clear();
    // The canvas is already wiped here, while the result keeps the incoming state and the default
    // margin.
    if (!conditions.shown) return result;
    // The later override wins: a disabled toggle that is on goes from hot in design mode to
    // pressed and ends as disabled.
    if (conditions.designMode && in.style != 5) in.state = kStateHot;
    if (conditions.toggleOn) in.state = kStatePressed;
    if (!conditions.enabled) {
        in.state = kStateDisabled;
        // Styles 0 to 3 replace this background with their own; style 4 leaves it as set here.
        canvas.SetBackground(in.system.buttonFace);
    }
    result.drawn = true;
    result.state = in.state;
    result.edgeMargin = PaintButtonFace(canvas, in);
    return result;
}

PixelPoint IconPosition(int32_t iconAlign, int32_t width, int32_t height, int32_t size, int32_t margin) {
    // Halves go to the even neighbour: width 21 and size 16 give 2.5 and so 2, width 23 gives 3.5
    // and so 4. An icon larger than the face gets a negative offset.
    const int32_t centreX = RoundHalfEven((width - size) / 2.0);
    const int32_t centreY = RoundHalfEven((height - size) / 2.0);
    switch (iconAlign) {
        case 0:
            return {centreX, centreY};
        case 1:
            return {margin, centreY};
        case 2:
            return {width - size - margin, centreY};
        case 3:
            return {centreX, margin};
        case 4:
            return {centreX, height - size - margin};
        default:
            return {0, 0};
    }
}

Rgb CaptionColour(int32_t state, bool useCustomColors, Rgb fontColor, Rgb fontHighlightColor,
                  const SystemColours& system) {
    // Tested first, so a disabled caption is grey even when custom colours are on.
    if (state == kStateDisabled) return system.grayText;
    if (!useCustomColors) return system.buttonText;
    return state == kStateHot || state == kStatePressed ? fontHighlightColor : fontColor;
}

}  // namespace pelmora
