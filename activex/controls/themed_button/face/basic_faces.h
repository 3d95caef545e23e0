#pragma once
// The faces of styles 0 to 4, drawn from the system's three-dimensional edges, an etched frame
// and flat fills.
#include "activex/controls/drawing/canvas.h"
#include "activex/controls/themed_button/face/face_inputs.h"

namespace pelmora {

// Style 0: raised (sunken when pressed) full edge; a black outline marks the focused button when
// showFocus is on, and the host's default button while no button holds the focus.
void DrawStyle0(Canvas& canvas, const FaceInputs& in);
// Style 1: thin raised edge, thin sunken when pressed, a flat outline when disabled.
void DrawStyle1(Canvas& canvas, const FaceInputs& in);
// Style 2: flat until hot (thin raised edge) or pressed (thin sunken edge).
void DrawStyle2(Canvas& canvas, const FaceInputs& in);
// Style 3: etched frame around a face tinted by the state.
void DrawStyle3(Canvas& canvas, const FaceInputs& in);
// Style 4: the colour mixed with white, outlined in the highlight when hot or pressed.
void DrawStyle4(Canvas& canvas, const FaceInputs& in);

}  // namespace pelmora
