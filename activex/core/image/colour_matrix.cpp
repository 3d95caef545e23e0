/*
 * Turns the grey-scale, lightness and transparency settings into one matrix, and tells which
 * values a setter may take. The steps run in order: grey weights, then the lightness row, then
 * transparency on its own. Cell [4][4] doubles as the progress mark: while it is 0 no step has
 * filled the matrix, so a later step must lay down the identity first, and if it is still 0 at the
 * end there is no matrix.
 */
#include "activex/core/image/colour_matrix.h"

namespace pelmora {

namespace {

struct Weights {
    float red, green, blue;
};

// Index = grey-scale setting - 1.
constexpr Weights kGrayWeights[] = {
    {0.333f, 0.334f, 0.333f},  // plain average
    {0.299f, 0.587f, 0.114f},  // BT.601 luma
    {0.213f, 0.715f, 0.072f},  // BT.709 luma
    {0.8f, 0.1f, 0.1f},        // mostly red
    {0.1f, 0.8f, 0.1f},        // mostly green
    {0.1f, 0.1f, 0.8f},        // mostly blue
    {0.1f, 0.45f, 0.45f},      // green and blue
    {0.45f, 0.45f, 0.1f},      // red and green
};

void SetIdentityColours(ColourMatrix& m, float transparencyPct) {
    m[0][0] = m[1][1] = m[2][2] = 1;
    m[3][3] = (100 - transparencyPct) / 100;
    m[4][4] = 1;
}

}  // namespace

std::optional<ColourMatrix> BuildColourMatrix(int32_t grayScale, float lightnessPct, float transparencyPct) {
    ColourMatrix m{};
    if (grayScale >= 1 && grayScale <= 8) {
        const Weights& w = kGrayWeights[grayScale - 1];
        // Equal columns make the three outputs equal: with setting 2, pure red becomes 0.299 in
        // each channel.
        for (int column = 0; column < 3; ++column) {
            m[0][column] = w.red;
            m[1][column] = w.green;
            m[2][column] = w.blue;
        }
        // A transparency of 25 scales alpha by 0.75.
        m[3][3] = (100 - transparencyPct) / 100;
        m[4][4] = 1;
    }
    if (lightnessPct != 0) {
        if (m[4][4] == 0) SetIdentityColours(m, transparencyPct);
        // Row 4 meets the constant 1 of the colour vector, so -50 takes 0.5 off each channel.
        m[4][0] = m[4][1] = m[4][2] = lightnessPct / 100;
    }
    if (transparencyPct != 0 && m[4][4] == 0) SetIdentityColours(m, transparencyPct);
    if (m[4][4] != 1) return std::nullopt;
    return m;
}

// The cast turns -1 into 4294967295, so one comparison refuses negatives too.
bool IsGrayScaleSetting(int32_t value) { return static_cast<uint32_t>(value) <= 8; }
bool IsLightnessSetting(float value) { return value >= -100 && value <= 100; }
bool IsTransparencySetting(float value) { return value >= 0 && value <= 100; }

}  // namespace pelmora
