/*
 * Checks the style 5 face in two modes: with its fixed colours, and with colours derived from the
 * caller's back and highlight colours. Probe lists for the frame and for the inside are built
 * separately and joined per case, because several states share a frame and differ within it. The
 * two modes treat focus, the host's default flag and unknown states differently, and the case
 * tables record those differences.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/face/tests/face_probe.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

const Rgb kFace = SystemColours{}.buttonFace;
const Rgb kFrame = Hex(0x003C74);
const Rgb kInnerCorner = Hex(0x486E90);
const Rgb kBeside = Hex(0x6A8BA2);
const Rgb kInside = Hex(0xBFC7CA);

// The frame of states 1 to 3: sides, corner pixels, the outermost corners left alone.
std::vector<Probe> FrameProbes(Rgb outerCorner) {
    // The top-left and bottom-right corner pixels take the caller's colour, while their direct
    // neighbours hold a blend-like shade that rounds the frame off.
    return {
        {0, 0, outerCorner},
        {FromEnd(1), FromEnd(1), outerCorner},
        {50, 0, kFrame},
        {0, 10, kFrame},
        {FromEnd(1), 10, kFrame},
        {50, FromEnd(1), kFrame},
        {1, 0, kBeside},
        {0, 1, kBeside},
        {FromEnd(2), FromEnd(1), kBeside},
        {FromEnd(1), FromEnd(2), kBeside},
    };
}

// The first list is taken by value, so appending to it leaves the caller's shared probe list as it
// was.
std::vector<Probe> Join(std::vector<Probe> a, const std::vector<Probe>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

FaceInputs Focused(FaceInputs in) {
    in.hasFocus = true;
    return in;
}

FaceInputs Default(FaceInputs in) {
    in.displayAsDefault = true;
    return in;
}

}  // namespace

TEST(Style5Face, FixedColoursInEveryState) {
    const Rgb ramp1Row3 = Hex(0xF6F6F6);  // 251 - 2 * 2.75 = 245.5, halves to 246
    // The inside is layered: a ramp from the top, a second ramp drawn over part of it from row 4,
    // darker rows at the bottom and separate shades in the columns near the right edge.
    const std::vector<Probe> plainNormal = {
        {1, 1, kInnerCorner},
        {2, 1, kInside},
        {1, 2, kInside},
        {FromEnd(3), FromEnd(2), kInside},
        {50, 1, Hex(0xFCFCFB)},
        {50, 2, Hex(0xF9F9F8)},
        {50, 3, ramp1Row3},
        {50, 4, Hex(0xFAFAF9)},  // the second ramp covers rows 4 and 5 of the first
        {50, FromEnd(4), Hex(0xEBEBE6)},
        {50, FromEnd(3), Hex(0xE4E2DB)},
        {50, FromEnd(2), Hex(0xDDD9D0)},
        {FromEnd(3), 3, Hex(0xFBFBFA)},
        {FromEnd(2), 3, Hex(0xF5F4F2)},
        {FromEnd(2), FromEnd(2), kInnerCorner},
        {FromEnd(3), FromEnd(1), kFrame},
    };
    // A ring just inside the frame: two rows at the top, two at the bottom, and sides that run
    // from the second top colour at row 2 to the first bottom colour at H-3. Row 3 still shows the
    // plain ramp, so the ring stops there.
    const std::vector<Probe> orange = {
        {1, 1, kInnerCorner},
        {2, 1, Hex(0xFFF0CF)},
        {50, 1, Hex(0xFFF0CF)},
        {FromEnd(3), 1, Hex(0xFFF0CF)},
        {FromEnd(2), 1, kInnerCorner},
        {50, 2, Hex(0xFDD889)},
        {50, FromEnd(3), Hex(0xF8B330)},
        {50, FromEnd(2), Hex(0xE59710)},
        {FromEnd(3), FromEnd(2), Hex(0xE59710)},
        {1, 2, Hex(0xFDD889)},
        {2, 2, Hex(0xFDD889)},
        {1, FromEnd(3), Hex(0xF8B330)},
        {FromEnd(3), 2, Hex(0xFDD889)},
        {FromEnd(2), FromEnd(3), Hex(0xF8B330)},
        {FromEnd(2), FromEnd(2), kInnerCorner},
        {50, 3, ramp1Row3},
    };
    // The same ring positions as the orange one in other colours; the inner corner pixels keep the
    // frame's own shade.
    const std::vector<Probe> blue = {
        {50, 1, Hex(0xCEE7FF)},
        {50, 2, Hex(0xBCD4F6)},
        {50, FromEnd(3), Hex(0x89ADE4)},
        {50, FromEnd(2), Hex(0x6982EE)},
        {1, 2, Hex(0xBCD4F6)},
        {FromEnd(2), FromEnd(3), Hex(0x89ADE4)},
        {1, 1, kInnerCorner},
    };
    // The light falls the other way here, with the darkest row at the top. The bottom ramp starts
    // at H-4, so row H-2 is its step 2 of 3, and step 3 would fall on the frame's row.
    const std::vector<Probe> pressed = {
        {1, 1, kInnerCorner},
        {2, 1, kInside},
        {3, 1, Hex(0xD1CCC1)},
        {50, 1, Hex(0xD1CCC1)},
        {FromEnd(4), 1, Hex(0xD1CCC1)},
        {FromEnd(3), 1, kInside},
        {1, 2, kInside},
        {1, 3, Hex(0xDAD8CE)},
        {2, 4, Hex(0xDAD8CE)},
        {2, 3, Hex(0xDAD8CE)},  // the first face ramp's middle row: 218.5, 215.5 and 206.5 halve to even
        {FromEnd(2), 4, Hex(0xE4E3DC)},
        {50, FromEnd(4), Hex(0xE3E2DB)},
        {3, FromEnd(4), Hex(0xE3E2DB)},  // the bottom ramp starts at column 3
        {50, FromEnd(2), RampColor(Hex(0xE3E2DB), Hex(0xF2F1EE), 3, 2)},
        {1, FromEnd(3), kInside},
        {1, FromEnd(2), kInnerCorner},
        {50, FromEnd(1), kFrame},  // the frame covers the bottom ramp's last row
    };
    // Not joined with FrameProbes: here the frame has its own colour, reaches into the outermost
    // corners and surrounds one flat colour instead of ramps.
    const std::vector<Probe> disabled = {
        {0, 0, Hex(0xC9C7BA)},
        {50, 0, Hex(0xC9C7BA)},
        {FromEnd(1), FromEnd(1), Hex(0xC9C7BA)},
        {0, 10, Hex(0xC9C7BA)},
        {50, 10, Hex(0xF5F4EA)},
        {2, 2, Hex(0xF5F4EA)},
        {1, 1, Hex(0xD8D5C7)},
        {1, 0, Hex(0xD8D5C7)},
        {0, 1, Hex(0xD8D5C7)},
        {FromEnd(2), FromEnd(1), Hex(0xD8D5C7)},
        {FromEnd(1), FromEnd(2), Hex(0xD8D5C7)},
        {FromEnd(2), FromEnd(2), Hex(0xD8D5C7)},
        {2, 1, Hex(0xF5F4EA)},
    };
    // With the fixed colours, focus or the default flag is enough for the blue ring in the normal
    // state, even without showFocus. Hot, pressed and disabled look the same with focus as
    // without. An unknown state leaves a plain button-face surface.
    ExpectFaces({
        {"normal", Inputs(5, kStateNormal), Join(FrameProbes(kFace), plainNormal)},
        {"normal, focused without showFocus", Focused(Inputs(5, kStateNormal)), Join(FrameProbes(kFace), blue)},
        {"normal, the host's default", Default(Inputs(5, kStateNormal)), Join(FrameProbes(kFace), blue)},
        {"hot", Inputs(5, kStateHot), Join(FrameProbes(kFace), orange)},
        {"hot and focused", Focused(Inputs(5, kStateHot)), Join(FrameProbes(kFace), orange)},
        {"pressed", Inputs(5, kStatePressed), Join(FrameProbes(kFace), pressed)},
        {"pressed and focused", Focused(Inputs(5, kStatePressed)), Join(FrameProbes(kFace), pressed)},
        {"disabled", Inputs(5, kStateDisabled), disabled},
        {"disabled and focused", Focused(Inputs(5, kStateDisabled)), disabled},
        {"unknown state", Inputs(5, 7), {{0, 0, kFace}, {50, 10, kFace}, {1, 1, kFace}}},
    });
}

TEST(Style5Face, OwnColoursDeriveFromTheBackColour) {
    // With equal channels, every derived shade can be read as one offset from 240: the frame's 112
    // is 240 - 128, and the lighter 219 beside the corner is 240 - 21.
    const auto grey = [](uint32_t v) { return MakeRgb(v, v, v); };
    FaceInputs base = Inputs(5, kStateNormal);
    base.useCustomColors = true;
    base.backColor = grey(240);
    base.highlightColor = Hex(0x3060C0);
    // Each call copies base, so the settings of one case do not leak into the next.
    auto with = [&](int32_t state, bool focus, bool showFocus) {
        FaceInputs in = base;
        in.state = state;
        in.hasFocus = focus;
        in.showFocus = showFocus;
        return in;
    };
    // Not symmetrical: the top-left pixel keeps the back colour, while the top-right and
    // bottom-right ones belong to the frame.
    const std::vector<Probe> frame = {
        {0, 0, grey(240)},
        {50, 0, grey(112)},
        {0, 10, grey(112)},
        {FromEnd(1), 0, grey(112)},
        {FromEnd(1), FromEnd(1), grey(112)},
        {1, 1, grey(112)},
        {1, 0, grey(219)},
        {FromEnd(1), 1, grey(219)},
    };
    // As offsets from the back colour of 240, the top rows are +5 and +2 and the bottom rows -16,
    // -24 and -37.
    const std::vector<Probe> plain = {
        {50, 1, grey(245)},          {50, 2, grey(242)},          {1, 2, grey(242)},
        {50, FromEnd(4), grey(224)}, {50, FromEnd(3), grey(216)}, {50, FromEnd(2), grey(203)},
    };
    const Rgb l = Hex(0x3060C0);
    const Rgb sys = SystemColours{}.highlight;
    // The ring is made from the caller's highlight colour, with the colour itself in row H-2. Row
    // H-4 lies above the ring and keeps the plain 224.
    const std::vector<Probe> hot = {
        {50, 1, OffsetColor(l, 85)}, {50, 2, OffsetColor(l, 69)}, {50, FromEnd(3), OffsetColor(l, 16)},
        {50, FromEnd(2), l},         {1, 2, OffsetColor(l, 69)},  {FromEnd(2), FromEnd(3), OffsetColor(l, 16)},
        {50, FromEnd(4), grey(224)},
    };
    // Unlike the hot ring, the focus ring is derived from the system highlight, even though the
    // caller supplied a highlight colour.
    const std::vector<Probe> focusRing = {
        {50, 1, OffsetColor(sys, 85)},
        {50, FromEnd(2), sys},
    };
    // This state leaves the two top corner pixels of the surface unpainted, so they keep the
    // starting colour instead of the back colour seen in the frame above.
    const std::vector<Probe> pressed = {
        {0, 0, kUntouched},
        {50, 0, grey(112)},
        {0, 10, grey(112)},
        {FromEnd(1), 0, kUntouched},
        {1, 1, grey(144)},
        {1, 2, grey(192)},
        {2, 1, grey(192)},
        {2, FromEnd(2), grey(235)},
        {1, FromEnd(3), grey(224)},
        {FromEnd(2), FromEnd(3), grey(255)},
        {FromEnd(3), FromEnd(2), grey(248)},
        {FromEnd(3), 1, grey(192)},
        {FromEnd(2), 2, grey(203)},
        {50, 1, grey(203)},
        {1, 3, grey(208)},
        {2, 4, grey(216)},
    };
    const std::vector<Probe> disabled = {
        {50, 10, grey(240)}, {0, 0, grey(176)}, {50, FromEnd(1), grey(176)}, {1, 1, grey(187)}, {2, 1, grey(240)},
    };
    // In this mode focus shows only together with showFocus, and the host's default flag changes
    // nothing. An unknown state paints nothing at the probed pixels, whereas the fixed colours
    // fill them with the button face.
    ExpectFaces({
        {"own normal", with(kStateNormal, false, false), Join(frame, plain)},
        {"own normal, focused, showFocus off", with(kStateNormal, true, false), Join(frame, plain)},
        {"own normal, focused, showFocus on", with(kStateNormal, true, true), Join(frame, focusRing)},
        {"own normal, the host's default",
         [&] {
             auto in = with(kStateNormal, false, false);
             in.displayAsDefault = true;
             return in;
         }(),
         Join(frame, plain)},
        {"own hot", with(kStateHot, false, false), Join(frame, hot)},
        {"own pressed", with(kStatePressed, false, false), pressed},
        {"own disabled", with(kStateDisabled, false, false), disabled},
        {"own unknown state", with(0, false, false), {{0, 0, kUntouched}, {50, 10, kUntouched}}},
    });
}
