/*
 * Measures the wrapped caption once and then places a rectangle of that size by alignment,
 * together with the matching format flags. The measured right and bottom include the 4 pixel
 * offset of the inner rectangle, which is why the formulas subtract the left and top again.
 */
#include "activex/controls/themed_button/face/caption_layout.h"

#include "activex/controls/drawing/half_even.h"

namespace pelmora {

CaptionLayout LayoutCaption(Canvas& canvas, const std::wstring& caption, int32_t captionAlign, bool rightToLeft,
                            int32_t edgeMargin, uint32_t previousFormat) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    CaptionLayout layout;
    layout.faceRect = {0, 0, w, h};
    layout.captionRect = {4, 4, w - 4, h - 4};
    layout.captionFormat = previousFormat;
    const uint32_t rtl = rightToLeft ? static_cast<uint32_t>(kTextRtlReading) : 0u;
    const PixelRect m = canvas.MeasureText(caption, layout.captionRect, kTextCalcRect | kTextWordBreak | rtl);
    // The measured rectangle keeps its left and top (4, 4); the formulas below use all four
    // sides as they are, the divisions exact before rounding.
    const double W = w, H = h, L = m.left, T = m.top, R = m.right, B = m.bottom, M = edgeMargin;
    auto r = [](double value) { return RoundHalfEven(value); };
    switch (captionAlign) {
        case 0:
            // With W 100 and a text measured from 4 to 44, the columns are 52 / 2 + 4 = 30 to 140
            // / 2 = 70, which keeps the width of 40.
            layout.captionRect = {r((W - R - L) / 2 + 4), r((H - B - T) / 2 + 4), r((W + R - L) / 2),
                                  r((H + B - T) / 2)};
            layout.captionFormat = kTextWordBreak | kTextVCenter | kTextCenter;
            break;
        case 1:
            layout.captionRect = {edgeMargin, r((H - B - T) / 2 + 3), m.right + edgeMargin, r((H + B - T) / 2)};
            layout.captionFormat = kTextWordBreak | kTextVCenter;
            break;
        case 2:
            // With W 100, the same text and a margin of 3, this spans columns 49 to 93.
            layout.captionRect = {w - m.right - m.left - edgeMargin, r((H - B - T) / 2 + 3), w - m.left - edgeMargin,
                                  r((H + B - T) / 2)};
            layout.captionFormat = kTextWordBreak | kTextVCenter | kTextRight;
            break;
        case 3:
            // Top and bottom alignment use half the margin: a margin of 6 and a text 13 high give
            // rows 3 to 16.
            layout.captionRect = {r((W - R - L) / 2), r(M / 2), r((W + R - L) / 2), r(M / 2 + (B - T))};
            layout.captionFormat = kTextWordBreak | kTextCenter;
            break;
        case 4:
            layout.captionRect = {r((W - R - L) / 2), r((H - (B - T)) - M / 2), r((W + R - L) / 2), r(H - M / 2)};
            layout.captionFormat = kTextWordBreak | kTextBottom | kTextCenter;
            break;
        default:
            break;
    }
    // Added after the switch, because each alignment case assigns the format afresh and would drop
    // the flag.
    if (rightToLeft) layout.captionFormat |= kTextRtlReading;
    return layout;
}

}  // namespace pelmora
