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
    if (!conditions.shown) return result;
    if (conditions.designMode && in.style != 5) in.state = kStateHot;
    if (conditions.toggleOn) in.state = kStatePressed;
    if (!conditions.enabled) {
        in.state = kStateDisabled;
        canvas.SetBackground(in.system.buttonFace);
    }
    result.drawn = true;
    result.state = in.state;
    result.edgeMargin = PaintButtonFace(canvas, in);
    return result;
}

PixelPoint IconPosition(int32_t iconAlign, int32_t w, int32_t h, int32_t s, int32_t m) {
    const int32_t centreX = RoundHalfEven((w - s) / 2.0);
    const int32_t centreY = RoundHalfEven((h - s) / 2.0);
    switch (iconAlign) {
        case 0:
            return {centreX, centreY};
        case 1:
            return {m, centreY};
        case 2:
            return {w - s - m, centreY};
        case 3:
            return {centreX, m};
        case 4:
            return {centreX, h - s - m};
        default:
            return {0, 0};
    }
}

Rgb CaptionColour(int32_t state, bool useCustomColors, Rgb fontColor, Rgb fontHighlightColor,
                  const SystemColours& system) {
    if (state == kStateDisabled) return system.grayText;
    if (!useCustomColors) return system.buttonText;
    return state == kStateHot || state == kStatePressed ? fontHighlightColor : fontColor;
}

}  // namespace pelmora
