/*
 * Checks the button faces of styles 0 to 4 by comparing the colours at a few chosen pixels. Each
 * test builds lists of expected probes with small helpers, pairs them with a label and a set of
 * inputs, and passes the table to ExpectFaces. The inputs vary state, own colours and focus, so a
 * table shows side by side which settings change a face and which leave it alone.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/face/tests/face_probe.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// Expected colours are read from this default palette, so they match only while the inputs built
// by Inputs carry the same system colours.
const SystemColours kSys;
constexpr Rgb kBlack = 0;
// Differs from the highlight below in every channel, so a painter that picks the wrong one of the
// two fails its probe.
constexpr Rgb kBack = 0x204060;
constexpr Rgb kLit = 0x60A0E0;

FaceInputs With(int32_t style, int32_t state, bool custom = false, bool focus = false, bool showFocus = false,
                bool isDefault = false) {
    // Both own colours are filled in even when custom is false. The system-colour cases therefore
    // also prove that a painter ignores them until useCustomColors is set.
    FaceInputs in = Inputs(style, state);
    in.useCustomColors = custom;
    in.backColor = kBack;
    in.highlightColor = kLit;
    in.hasFocus = focus;
    in.showFocus = showFocus;
    in.displayAsDefault = isDefault;
    return in;
}

// A full edge: the top-left colours on row 0 / column 0 and row 1 / column 1, the bottom-right
// ones on the last rows and columns, which own the top-right and bottom-left corners.
std::vector<Probe> FullEdge(Rgb outerLight, Rgb outerDark, Rgb innerLight, Rgb innerDark, Rgb inside) {
    // Column 50 and row 10 stand for the middle of a side, away from the corners. FromEnd(1) is
    // the last row or column and FromEnd(2) the one before it, so the list does not depend on the
    // face's exact size.
    return {{0, 0, outerLight},          {50, 0, outerLight},         {0, 10, outerLight},
            {FromEnd(1), 0, outerDark},  {0, FromEnd(1), outerDark},  {50, FromEnd(1), outerDark},
            {FromEnd(1), 10, outerDark}, {50, 1, innerLight},         {1, 10, innerLight},
            {50, FromEnd(2), innerDark}, {FromEnd(2), 10, innerDark}, {50, 10, inside}};
}

// An edge one pixel deep: row 1 and column 1 must already show the inside colour. The top-right
// corner belongs to the dark side.
std::vector<Probe> ThinEdge(Rgb light, Rgb dark, Rgb inside) {
    return {{50, 0, light},         {0, 10, light},  {FromEnd(1), 0, dark},
            {50, FromEnd(1), dark}, {50, 1, inside}, {1, 10, inside}};
}

// A one-pixel outline in a single colour. Passing the same colour twice states that the face has
// no visible edge at all.
std::vector<Probe> Ring(Rgb ring, Rgb inside) {
    return {{0, 0, ring},  {50, 0, ring},   {FromEnd(1), FromEnd(1), ring},
            {0, 10, ring}, {50, 1, inside}, {50, 10, inside}};
}

// Takes the list by value, so the caller's list stays as it was and can be used again in the same
// table.
std::vector<Probe> WithRing(std::vector<Probe> probes, Rgb ring) {
    // Recolours the probes on the outermost rows and columns only. Of the twelve from FullEdge,
    // seven turn to the ring colour, among them (0, 10) and (50, FromEnd(1)), while the four
    // inner-edge probes and the inside one keep theirs.
    for (Probe& p : probes)
        if (p.x.offset == 0 || p.y.offset == 0 || (p.x.fromEnd && p.x.offset == 1) || (p.y.fromEnd && p.y.offset == 1))
            p.colour = ring;
    return probes;
}

}  // namespace

TEST(BasicFaces, Style0RaisedSunkenAndTheFocusOutline) {
    const auto raised =
        FullEdge(kSys.buttonLight, kSys.darkShadow, kSys.buttonHighlight, kSys.buttonShadow, kSys.buttonFace);
    // Not a plain swap of the raised colours: the darkest shade moves from the outer bottom-right
    // edge to the inner top-left one.
    const auto sunken =
        FullEdge(kSys.buttonShadow, kSys.buttonHighlight, kSys.darkShadow, kSys.buttonLight, kSys.buttonFace);
    // The ring appears for focus with showFocus on, or for the host's default button without
    // focus; a focused default button with showFocus off has none. With own colours, every state
    // but normal takes the highlight as its fill, disabled included, while the pressed edge stays
    // in system colours.
    ExpectFaces({
        {"normal", With(0, kStateNormal), raised},
        {"hot", With(0, kStateHot), raised},
        {"pressed", With(0, kStatePressed), sunken},
        {"disabled", With(0, kStateDisabled), raised},
        {"focused, showFocus off", With(0, kStateNormal, false, true, false), raised},
        {"focused, showFocus on", With(0, kStateNormal, false, true, true), WithRing(raised, kBlack)},
        {"the host's default, not focused", With(0, kStateNormal, false, false, false, true), WithRing(raised, kBlack)},
        {"the host's default, focused", With(0, kStateNormal, false, true, false, true), raised},
        {"own colours, normal", With(0, kStateNormal, true), {{50, 10, kBack}}},
        {"own colours, hot", With(0, kStateHot, true), {{50, 10, kLit}}},
        {"own colours, pressed", With(0, kStatePressed, true), {{50, 10, kLit}, {50, 0, kSys.buttonShadow}}},
        {"own colours, disabled", With(0, kStateDisabled, true), {{50, 10, kLit}}},
    });
}

TEST(BasicFaces, Styles1And2ThinEdges) {
    const auto raised = ThinEdge(kSys.buttonHighlight, kSys.buttonShadow, kSys.buttonFace);
    const auto sunken = ThinEdge(kSys.buttonShadow, kSys.buttonHighlight, kSys.buttonFace);
    const auto flat = Ring(kSys.buttonFace, kSys.buttonFace);
    // The two styles differ in the normal state, where 1 is raised and 2 is flat until hot. A
    // disabled face is flat in both and, with own colours, keeps backColor, unlike style 0, which
    // fills it with the highlight.
    ExpectFaces({
        {"1 normal", With(1, kStateNormal), raised},
        {"1 hot", With(1, kStateHot), raised},
        {"1 pressed", With(1, kStatePressed), sunken},
        {"1 disabled", With(1, kStateDisabled), flat},
        {"1 own normal", With(1, kStateNormal, true), {{50, 10, kBack}, {50, 0, kSys.buttonHighlight}}},
        {"1 own hot", With(1, kStateHot, true), {{50, 10, kLit}}},
        {"1 own pressed", With(1, kStatePressed, true), {{50, 10, kLit}, {50, 0, kSys.buttonShadow}}},
        {"1 own disabled", With(1, kStateDisabled, true), Ring(kBack, kBack)},
        {"2 normal", With(2, kStateNormal), flat},
        {"2 hot", With(2, kStateHot), raised},
        {"2 pressed", With(2, kStatePressed), sunken},
        {"2 disabled", With(2, kStateDisabled), flat},
        {"2 own normal", With(2, kStateNormal, true), Ring(kBack, kBack)},
        {"2 own hot", With(2, kStateHot, true), {{50, 10, kLit}, {50, 0, kSys.buttonHighlight}}},
        {"2 own disabled", With(2, kStateDisabled, true), Ring(kBack, kBack)},
    });
}

TEST(BasicFaces, Style3EtchedFrame) {
    // Only the fill varies between states, so the frame's probes are shared. The bottom-left and
    // top-right corners belong to neither line and must show the fill, while the pixels diagonally
    // inside them, where the dark and light lines meet, hold the average of both.
    auto etched = [](Rgb fill) {
        return std::vector<Probe>{{0, 0, kSys.buttonShadow},
                                  {50, 0, kSys.buttonShadow},
                                  {1, 1, kSys.window},
                                  {50, FromEnd(1), kSys.window},
                                  {0, FromEnd(1), fill},
                                  {FromEnd(1), 0, fill},
                                  {1, FromEnd(2), AverageColors(kSys.window, kSys.buttonShadow)},
                                  {FromEnd(2), 1, AverageColors(kSys.window, kSys.buttonShadow)},
                                  {50, 10, fill}};
    };
    // A hot fill lies halfway between the pressed and the normal one: system shadow and face, or
    // the control's highlight and back colour. The frame keeps its system colours in the
    // own-colour rows as well.
    ExpectFaces({
        {"normal", With(3, kStateNormal), etched(kSys.buttonFace)},
        {"hot", With(3, kStateHot), etched(AverageColors(kSys.buttonShadow, kSys.buttonFace))},
        {"pressed", With(3, kStatePressed), etched(kSys.buttonShadow)},
        {"disabled", With(3, kStateDisabled), etched(kSys.buttonFace)},
        {"own normal", With(3, kStateNormal, true), etched(kBack)},
        {"own hot", With(3, kStateHot, true), etched(AverageColors(kLit, kBack))},
        {"own pressed", With(3, kStatePressed, true), etched(kLit)},
    });
}

TEST(BasicFaces, Style4MixedWithWhite) {
    // Asking for one colour at two opposite corners and in the middle shows that no outline was
    // drawn.
    auto flat = [](Rgb c) { return std::vector<Probe>{{0, 0, c}, {50, 10, c}, {FromEnd(1), FromEnd(1), c}}; };
    auto outlined = [](Rgb ring, Rgb fill) {
        return std::vector<Probe>{
            {0, 0, ring}, {FromEnd(1), FromEnd(1), ring}, {50, FromEnd(1), ring}, {1, 1, fill}, {50, 10, fill}};
    };
    // Hot and pressed share the outline colour and differ only in how much white is mixed into the
    // fill. State 9 matches no known state, and its probes must still read kUntouched, so the
    // painter may not even lay a background.
    ExpectFaces({
        {"normal", With(4, kStateNormal), flat(MixWithWhite(kSys.buttonFace, 32))},
        {"disabled", With(4, kStateDisabled), flat(MixWithWhite(kSys.buttonFace, 32))},
        {"hot", With(4, kStateHot), outlined(kSys.highlight, MixWithWhite(kSys.highlight, 176))},
        {"pressed", With(4, kStatePressed), outlined(kSys.highlight, MixWithWhite(kSys.highlight, 128))},
        {"own normal", With(4, kStateNormal, true), flat(MixWithWhite(kBack, 32))},
        {"own hot", With(4, kStateHot, true), outlined(kLit, MixWithWhite(kLit, 176))},
        {"unknown state", With(4, 9), flat(kUntouched)},
    });
}
