#pragma once
// What a button face is drawn from: the look chosen by the control's properties and the moment's
// state. The painters read only this and the canvas, so a face is a pure function of them.
#include <cstdint>

#include "activex/controls/drawing/colour.h"

namespace pelmora {

enum ButtonState : int32_t {
    kStateNormal = 1,
    kStateHot = 2,
    kStatePressed = 3,
    kStateDisabled = 4,
};

struct FaceInputs {
    int32_t style = 5;
    int32_t state = kStateNormal;  // after the state overrides of the repaint
    bool hasFocus = false;
    bool showFocus = false;
    bool displayAsDefault = false;  // the host shows this button as its default button
    bool useCustomColors = false;
    Rgb backColor = 0;
    Rgb highlightColor = 0;
    SystemColours system;

    // The control's colour when it uses its own colours, else the system's.
    Rgb Choose(Rgb own, Rgb systemColour) const { return useCustomColors ? own : systemColour; }
};

}  // namespace pelmora
