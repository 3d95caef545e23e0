/*
 * Paints the five simplest faces, each by choosing colours from the state and the custom-colour
 * setting, then setting a background or filling, and finishing with an edge, a frame or an
 * outline. Styles 1 and 2 share one colour rule and differ in which states get an edge. Nothing is
 * kept between calls, so the state must already carry the repaint's overrides when a painter runs.
 */
#include "activex/controls/themed_button/face/basic_faces.h"

#include "activex/controls/drawing/primitives.h"

namespace pelmora {

namespace {

constexpr Rgb kBlack = 0;

// Styles 1 and 2 clear to the back colour when normal or disabled, to the highlight otherwise.
Rgb FlatStyleColour(const FaceInputs& in) {
    const bool lit = in.state == kStateHot || in.state == kStatePressed;
    // Without custom colours both branches give the system button face, so styles 1 and 2 then
    // show their state by the edge alone.
    return lit ? in.Choose(in.highlightColor, in.system.buttonFace) : in.Choose(in.backColor, in.system.buttonFace);
}

void FullEdge(Canvas& canvas, uint32_t borders) {
    DrawEdgeBox(canvas, 0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()), borders);
}

}  // namespace

void DrawStyle0(Canvas& canvas, const FaceInputs& in) {
    const bool normal = in.state == kStateNormal;
    // Here disabled takes the highlight colour too, unlike in FlatStyleColour, because only normal
    // is tested.
    canvas.SetBackground(normal ? in.Choose(in.backColor, in.system.buttonFace)
                                : in.Choose(in.highlightColor, in.system.buttonFace));
    FullEdge(canvas, in.state == kStatePressed ? kEdgeSunken : kEdgeRaised);
    // The two cases exclude each other through hasFocus: a focused button with showFocus off gets
    // no outline, even when displayAsDefault is set.
    if ((in.showFocus && in.hasFocus) || (!in.hasFocus && in.displayAsDefault))
        StrokeBox(canvas, 0, 0, canvas.Width() - 1, canvas.Height() - 1, kBlack);
}

void DrawStyle1(Canvas& canvas, const FaceInputs& in) {
    const Rgb clear = FlatStyleColour(in);
    canvas.SetBackground(clear);
    if (in.state == kStateNormal || in.state == kStateHot)
        FullEdge(canvas, kRaisedInner);
    else if (in.state == kStatePressed)
        FullEdge(canvas, kSunkenOuter);
    else if (in.state == kStateDisabled)
        StrokeBox(canvas, 0, 0, canvas.Width() - 1, canvas.Height() - 1, clear);
}

void DrawStyle2(Canvas& canvas, const FaceInputs& in) {
    const Rgb clear = FlatStyleColour(in);
    canvas.SetBackground(clear);
    // The outline repeats the background colour, so no edge shows until the button is hot or
    // pressed.
    if (in.state == kStateNormal || in.state == kStateDisabled)
        StrokeBox(canvas, 0, 0, canvas.Width() - 1, canvas.Height() - 1, clear);
    else if (in.state == kStateHot)
        FullEdge(canvas, kRaisedInner);
    else if (in.state == kStatePressed)
        FullEdge(canvas, kSunkenOuter);
}

void DrawStyle3(Canvas& canvas, const FaceInputs& in) {
    const SystemColours& sys = in.system;
    // The background stays the untinted colour in every state; only the fill laid over it follows
    // the state.
    canvas.SetBackground(in.Choose(in.backColor, sys.buttonFace));
    Rgb fill = in.Choose(in.backColor, sys.buttonFace);
    // The two colours averaged are the pressed and the normal fill, so hot lies between them in
    // both the custom and the system set.
    if (in.state == kStateHot)
        fill =
            in.Choose(AverageColors(in.highlightColor, in.backColor), AverageColors(sys.buttonShadow, sys.buttonFace));
    else if (in.state == kStatePressed)
        fill = in.Choose(in.highlightColor, sys.buttonShadow);
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    canvas.FillRect({0, 0, w, h}, fill);
    DrawEtchedFrame(canvas, 0, 0, w - 1, h - 1, sys.buttonShadow, sys.window, fill);
}

void DrawStyle4(Canvas& canvas, const FaceInputs& in) {
    const int32_t w = canvas.Width();
    const int32_t h = canvas.Height();
    if (in.state == kStateNormal || in.state == kStateDisabled) {
        FillBox(canvas, 0, 0, w, h, MixWithWhite(in.Choose(in.backColor, in.system.buttonFace), 32));
    } else if (in.state == kStateHot || in.state == kStatePressed) {
        const Rgb lit = in.Choose(in.highlightColor, in.system.highlight);
        // Hot and pressed start from the same lit colour and differ only in the mixing amount; the
        // outline uses that colour unmixed.
        FillBox(canvas, 0, 0, w - 1, h - 1, MixWithWhite(lit, in.state == kStateHot ? 176 : 128));
        StrokeBox(canvas, 0, 0, w - 1, h - 1, lit);
    }
}

}  // namespace pelmora
