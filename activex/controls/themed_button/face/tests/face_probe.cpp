/*
 * Paints each case on a fresh surface at an even and an odd height and compares the probed pixels;
 * it also builds the plain inputs that the style tests start from.
 */
#include "activex/controls/themed_button/face/tests/face_probe.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "activex/controls/themed_button/face/button_repaint.h"

namespace pelmora::testing {

namespace {
// Seven characters and the terminator fill the eight bytes exactly.
std::string HexText(Rgb c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}
}  // namespace

void ExpectFaces(const std::vector<FaceCase>& cases) {
    for (const FaceCase& c : cases) {
        for (int32_t height : {28, 27}) {
            const int32_t width = 97;
            RasterCanvas canvas(width, height, kUntouched, c.inputs.system);
            PaintButtonFace(canvas, c.inputs);
            for (const Probe& p : c.probes) {
                const int32_t x = p.x.Resolve(width);
                const int32_t y = p.y.Resolve(height);
                // Compared as text so that a mismatch prints both colours as #RRGGBB; EXPECT lets
                // the remaining probes run.
                EXPECT_EQ(HexText(canvas.At(x, y)), HexText(p.colour))
                    << c.name << " at " << width << "x" << height << ", pixel (" << x << ", " << y << ")";
            }
        }
    }
}

FaceInputs Inputs(int32_t style, int32_t state) {
    FaceInputs in;
    in.style = style;
    in.state = state;
    return in;
}

}  // namespace pelmora::testing
