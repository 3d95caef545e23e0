#pragma once
// Style 5: a light, softly shaded face in a dark frame with rounded corners; warm orange inner
// lines when hot, blue ones on the default or focused button, a darker face lit from below when
// pressed, a flat pale face when disabled. The capture prompt's start button has this look.
#include "activex/controls/drawing/canvas.h"
#include "activex/controls/themed_button/face/face_inputs.h"

namespace pelmora {

// The fixed colours, used while the control does not use its own colours.
void DrawStyle5(Canvas& canvas, const FaceInputs& in);
// Every colour derived from backColor (and highlightColor when hot).
void DrawStyle5Custom(Canvas& canvas, const FaceInputs& in);

}  // namespace pelmora
