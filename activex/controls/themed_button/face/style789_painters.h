#pragma once
// Styles 7, 8 and 9: three looks that derive every colour from one face colour, so one painter
// serves both the system colours and the control's own.
//   7: a softly shaded flat face in a dark frame with rounded corners;
//   8: a raised face with a one-pixel shadow and a bevelled bottom-right corner;
//   9: a glassy face whose side bands change colour at mid-height.
#include "activex/controls/drawing/canvas.h"
#include "activex/controls/themed_button/face/face_inputs.h"

namespace pelmora {

void DrawStyle7(Canvas& canvas, const FaceInputs& in);
void DrawStyle8(Canvas& canvas, const FaceInputs& in);
void DrawStyle9(Canvas& canvas, const FaceInputs& in);

}  // namespace pelmora
