/*
 * Checks the faces of styles 7, 8 and 9, whose colours are offsets from a base colour rather than
 * fixed values. Each test has a lambda that turns a few base colours into a probe list, and the
 * case table supplies those colours per state. The expectations use the same offset function as
 * the shared drawing code, so they fix which offset belongs at which pixel.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/face/tests/face_probe.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// Must stay above the two colours below, which are initialised from it in order of definition.
const SystemColours kSys;
const Rgb B = kSys.buttonFace;  // (236, 233, 216)
const Rgb L = kSys.highlight;

Rgb Off(Rgb c, int32_t k) { return OffsetColor(c, k); }

// Focus defaults to off, so a case names it only when it matters.
FaceInputs With(int32_t style, int32_t state, bool focus = false) {
    FaceInputs in = Inputs(style, state);
    in.hasFocus = focus;
    return in;
}

}  // namespace

// Style 7 has a rounded frame 96 darker than the face, with one line inside the top and one inside
// the bottom edge that change with state and focus.
TEST(Style7Face, EveryState) {
    const Rgb normalFace = MakeRgb(244, 241, 224);
    // These two checks pin the offset arithmetic to plain numbers, since the rest of the
    // expectations are written with Off: 236 + 8 = 244 in red, then 244 - 96 = 148.
    EXPECT_EQ(Off(B, 8), normalFace);
    EXPECT_EQ(Off(normalFace, -96), MakeRgb(148, 145, 128));
    // The corner colour is separate from the face because the pressed state leaves that pixel
    // unpainted, while in the other known states it equals the face.
    auto frame = [](Rgb f, Rgb beside, Rgb corner) {
        return std::vector<Probe>{{0, 0, corner},
                                  {50, 0, Off(f, -96)},
                                  {FromEnd(1), 0, Off(f, -96)},
                                  {0, 10, Off(f, -96)},
                                  {1, 1, Off(f, -96)},
                                  {FromEnd(2), FromEnd(2), Off(f, -96)},
                                  {1, 0, beside},
                                  {FromEnd(1), FromEnd(2), beside}};
    };
    auto join = [](std::vector<Probe> a, std::vector<Probe> b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<Probe> plainLines = {{50, 1, Off(B, 21)}, {50, FromEnd(2), Off(B, -37)}};
    // Replaces the plain lines at row 1 and row H-2 and continues down the sides, from the lighter
    // shade at row 2 to the darker one at H-3.
    const std::vector<Probe> highlight = {
        {50, 1, Off(L, 21)}, {1, 2, Off(L, 21)}, {FromEnd(2), FromEnd(3), Off(L, -5)}, {50, FromEnd(2), Off(L, -21)}};
    const Rgb hot = Off(B, 24);
    const Rgb disabled = Off(B, 18);
    const Rgb pressed = Off(B, -9);
    // Focus adds the highlight in the normal state but not in the disabled one. Hot has it without
    // focus, with a second light row at row 2. Pressed swaps the shading: the dark line is on top
    // and the lighter one below.
    ExpectFaces({
        {"normal", With(7, kStateNormal), join(frame(normalFace, Off(B, -21), normalFace), plainLines)},
        {"normal, focused", With(7, kStateNormal, true), join(frame(normalFace, Off(B, -21), normalFace), highlight)},
        {"hot", With(7, kStateHot), join(frame(hot, Off(B, -21), hot), join(highlight, {{50, 2, Off(L, 21)}}))},
        {"disabled", With(7, kStateDisabled), join(frame(disabled, Off(B, 5), disabled), plainLines)},
        {"disabled, focused", With(7, kStateDisabled, true), join(frame(disabled, Off(B, 5), disabled), plainLines)},
        {"pressed", With(7, kStatePressed),
         join(frame(pressed, Off(B, -21), kUntouched), {{50, FromEnd(2), Off(B, 8)}, {50, 1, Off(B, -21)}})},
        {"unknown state", With(7, 0), {{0, 0, kUntouched}, {50, 10, kUntouched}}},
    });
}

// Style 8 draws an edge whose right and bottom sides lie at W-2 and H-2, leaving the last column
// and row for a shadow 21 lighter than that edge.
TEST(Style8Face, RaisedAndSunken) {
    auto face = [](Rgb f, Rgb e, bool sunken) {
        const Rgb s = Off(e, 21);
        // Raised, the top and left inner lines are 96 lighter than the face and the bottom and
        // right ones vanish into it; sunken swaps the two pairs.
        const Rgb topLeft = sunken ? f : Off(f, 96);
        const Rgb bottomRight = sunken ? Off(f, 96) : f;
        return std::vector<Probe>{{0, 0, f},
                                  {50, 1, topLeft},
                                  {1, 10, topLeft},
                                  {50, FromEnd(3), bottomRight},
                                  {FromEnd(3), FromEnd(3), e},
                                  {50, 0, e},
                                  {0, 10, e},
                                  {FromEnd(2), 10, e},
                                  {50, FromEnd(2), e},
                                  {1, 1, e},
                                  {50, FromEnd(1), s},
                                  {FromEnd(1), 10, s},
                                  {FromEnd(4), FromEnd(1), s},
                                  {FromEnd(3), FromEnd(2), s},
                                  {FromEnd(1), FromEnd(4), s},
                                  {FromEnd(3), FromEnd(1), Off(s, 15)},
                                  {FromEnd(2), FromEnd(2), Off(s, 15)},
                                  {FromEnd(1), FromEnd(3), Off(s, 15)},
                                  {FromEnd(1), FromEnd(1), f},
                                  {2, FromEnd(1), f}};
    };
    const Rgb lit = Off(B, 15);
    // Separates the two inputs: the face must be the highlight colour itself, with no offset,
    // while the edge is still derived from the back colour.
    FaceInputs ownHot = With(8, kStateHot);
    ownHot.useCustomColors = true;
    ownHot.backColor = 0x808080;
    ownHot.highlightColor = 0x406080;
    // Focus darkens the edge from -48 to -96, for example from 188 to 140 in red, but the pressed
    // state keeps -48. Hot, pressed and disabled share the lit face, so pressed is told apart by
    // its swapped inner lines.
    ExpectFaces({
        {"normal", With(8, kStateNormal), face(B, Off(B, -48), false)},
        {"normal, focused", With(8, kStateNormal, true), face(B, Off(B, -96), false)},
        {"hot", With(8, kStateHot), face(lit, Off(B, -48), false)},
        {"hot, focused", With(8, kStateHot, true), face(lit, Off(B, -96), false)},
        {"pressed", With(8, kStatePressed), face(lit, Off(B, -48), true)},
        {"pressed, focused", With(8, kStatePressed, true), face(lit, Off(B, -48), true)},
        {"disabled", With(8, kStateDisabled), face(lit, Off(B, -48), false)},
        {"own hot", ownHot, face(0x406080, Off(0x808080, -48), false)},
    });
}

TEST(Style9Face, GlassWithBandsChangingAtMidHeight) {
    auto face = [](Rgb f) {
        // Every probe in this style is an offset from the state's face colour, so a case needs
        // just that one value.
        auto F = [f](int32_t k) { return Off(f, k); };
        return std::vector<Probe>{{0, 0, F(128)},
                                  {50, 0, F(48)},
                                  {2, 1, F(48)},
                                  {50, 1, f},
                                  {6, 3, F(128)},
                                  {2, 4, f},
                                  {3, 3, f},
                                  {2, 12, F(-37)},
                                  {FromEnd(1), 0, F(128)},
                                  {FromEnd(1), 14, F(-64)},
                                  {50, FromEnd(1), F(-16)},
                                  {50, FromEnd(2), F(-128)},
                                  {50, FromEnd(3), f},
                                  {1, FromEnd(3), F(-112)},
                                  {FromEnd(3), FromEnd(3), F(-112)},
                                  {FromEnd(4), FromEnd(1), F(-21)},
                                  {FromEnd(3), FromEnd(2), F(-21)},
                                  {FromEnd(2), FromEnd(3), F(-21)},
                                  {5, FromEnd(5), F(-53)},
                                  {4, FromEnd(6), F(-56)},
                                  {FromEnd(11), 2, F(32)},
                                  {FromEnd(4), 2, f}};
    };
    // The back colour differs strongly from the highlight, so the probes show that the face comes
    // from the highlight plus the usual pressed offset of 24.
    FaceInputs ownPressed = With(9, kStatePressed);
    ownPressed.useCustomColors = true;
    ownPressed.backColor = 0x101010;
    ownPressed.highlightColor = 0x406080;
    ExpectFaces({
        {"normal", With(9, kStateNormal), face(Off(B, -15))},
        {"hot", With(9, kStateHot), face(Off(B, 1))},
        {"pressed", With(9, kStatePressed), face(Off(B, 24))},
        {"disabled", With(9, kStateDisabled), face(Off(B, 15))},
        {"focused makes no difference", With(9, kStateNormal, true), face(Off(B, -15))},
        {"own pressed", ownPressed, face(Off(0x406080, 24))},
    });
}

TEST(Style9Face, HalfHeightsRoundEachByItself) {
    // 97 x 28: round(H/2-7) = 7, so the upper shade of column 2 covers rows 4..11, and column W-1
    // changes from the upper ramp (rows 0..14) to the lower one (rows 14..24).
    // 97 x 27: round(6.5) = 6 and round(13.5) = 14.
    struct Case {
        int32_t height;
        Rgb column2Row11;  // the upper shade's last row at 28, a plain face row at 27
    } const cases[] = {{28, Off(Off(B, -15), -37)}, {27, Off(B, -15)}};
    // At height 28 the upper shade ends at row 4 + 7 = 11, and at 27 at row 4 + 6 = 10. The lower
    // shade starts at row 12 in both, because 11.5 rounds to 12, so at 27 row 11 is left as a gap
    // of plain face. Rounding the half height once and reusing it would lose this.
    for (const Case& c : cases) {
        RasterCanvas canvas(97, c.height, kUntouched);
        PaintButtonFace(canvas, With(9, kStateNormal));
        const Rgb f = Off(B, -15);
        EXPECT_EQ(canvas.At(2, 11), c.column2Row11) << c.height;
        EXPECT_EQ(canvas.At(2, 12), Off(f, -37)) << c.height;  // the lower shade starts at round(H/2-2) = 12
        // Step 13 of 14, the last row before the lower ramp takes over; 13.5 rounds to 14, so the
        // odd height agrees with the even one.
        EXPECT_EQ(canvas.At(96, 13), RampColor(Off(f, 128), Off(f, -48), 14, 13)) << c.height;
        // Both ramps include row 14. The upper one would end at -48 there, so finding -64 means
        // that the lower ramp is drawn over it.
        EXPECT_EQ(canvas.At(96, 14), Off(f, -64)) << c.height;
        // The lower ramp ends at 14 + 10 = 24; at height 27, 9.5 rounds up to the even 10.
        EXPECT_EQ(canvas.At(96, 24), Off(f, -8)) << c.height;  // round(H/2-4) is 10 at both heights
    }
}
