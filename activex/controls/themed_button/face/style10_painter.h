#pragma once
// Style 10: a glossy rounded skin with a dark outline in three looks, normal (light grey), hot
// (blue) and pressed (darker blue), stretched to any size as a nine-slice: four corner blocks,
// four bands of one-colour lines and a solid centre. The colours are the skin's own; the
// control's colour properties do not change them.
#include <array>
#include <cstdint>

#include "activex/controls/drawing/canvas.h"
#include "activex/controls/themed_button/face/face_inputs.h"

namespace pelmora {

enum class Style10Look { kNormal, kHot, kPressed };

struct Style10Skin {
    Rgb centre;
    std::array<Rgb, 18> left;         // columns 0..17
    std::array<Rgb, 17> right;        // columns W-17..W-1
    std::array<Rgb, 12> top;          // rows 0..11
    std::array<Rgb, 11> bottom;       // rows H-11..H-1
    std::array<Rgb, 12> topLeftRow0;  // row 0, columns 6..17: where the outline's curve begins
};

const Style10Skin& SkinOf(Style10Look look);

// Normal and disabled show the normal look (the hot one while focused), hot the hot look,
// pressed and anything else the pressed look.
Style10Look LookOf(int32_t state, bool hasFocus);

// The corner pixel at (x, y) of a block, or false where the block leaves the position undrawn.
// Exposed for the tests, which check the seams with the bands.
enum class Style10Block { kTopLeft, kBottomLeft, kTopRight, kBottomRight };
bool Style10CornerPixel(Style10Look look, Style10Block block, int32_t width, int32_t height, int32_t x, int32_t y,
                        Rgb& colour);

void DrawStyle10(Canvas& canvas, const FaceInputs& in);

}  // namespace pelmora
