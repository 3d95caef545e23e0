/*
 * Checks the colour matrix by applying it to sample colours and comparing the resulting channels,
 * so the tests depend on its effect and not on its separate cells. BuildColourMatrix takes the
 * grey-scale setting, lightness and transparency in that order; the last test covers the ranges
 * those settings accept.
 */
#include "activex/core/image/colour_matrix.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// The matrix applied to a colour row vector (red, green, blue, alpha, 1).
std::array<float, 4> Apply(const ColourMatrix& m, std::array<float, 4> colour) {
    const float in[5] = {colour[0], colour[1], colour[2], colour[3], 1};
    std::array<float, 4> out{};
    for (int column = 0; column < 4; ++column) {
        // The fifth input is the constant 1, so row 4 of the matrix is what gets added to a
        // channel.
        for (int row = 0; row < 5; ++row) out[column] += in[row] * m[row][column];
    }
    return out;
}

TEST(ColourMatrixTest, NothingAskedGivesNoMatrix) {
    EXPECT_FALSE(BuildColourMatrix(0, 0, 0));
    EXPECT_FALSE(BuildColourMatrix(9, 0, 0));
}

TEST(ColourMatrixTest, GreyScaleWeightsEveryChannelAlike) {
    const struct {
        int32_t setting;
        float red, green, blue;
    } cases[] = {{1, 0.333f, 0.334f, 0.333f}, {2, 0.299f, 0.587f, 0.114f}, {3, 0.213f, 0.715f, 0.072f},
                 {4, 0.8f, 0.1f, 0.1f},       {5, 0.1f, 0.8f, 0.1f},       {6, 0.1f, 0.1f, 0.8f},
                 {7, 0.1f, 0.45f, 0.45f},     {8, 0.45f, 0.45f, 0.1f}};
    for (const auto& c : cases) {
        const auto m = BuildColourMatrix(c.setting, 0, 0);
        ASSERT_TRUE(m) << c.setting;
        // Three different channel values, so that a weight put on the wrong channel changes the
        // grey.
        const auto out = Apply(*m, {1, 0.5f, 0.25f, 1});
        const float grey = c.red * 1 + c.green * 0.5f + c.blue * 0.25f;
        for (int channel = 0; channel < 3; ++channel) EXPECT_FLOAT_EQ(out[channel], grey) << c.setting;
        EXPECT_FLOAT_EQ(out[3], 1) << c.setting;
    }
}

TEST(ColourMatrixTest, LightnessAddsAndTransparencyScalesAlpha) {
    // Lightness 20 adds 0.2 to each colour channel, so 0.5 becomes 0.7 while alpha stays 1.
    auto m = BuildColourMatrix(0, 20, 0);
    ASSERT_TRUE(m);
    auto out = Apply(*m, {0.5f, 0.1f, 0, 1});
    EXPECT_FLOAT_EQ(out[0], 0.7f);
    EXPECT_FLOAT_EQ(out[1], 0.3f);
    EXPECT_FLOAT_EQ(out[2], 0.2f);
    EXPECT_FLOAT_EQ(out[3], 1);

    // Transparency 25 leaves 75 percent of the alpha and does not touch the colours.
    m = BuildColourMatrix(0, 0, 25);
    ASSERT_TRUE(m);
    out = Apply(*m, {0.5f, 0.1f, 0, 1});
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[3], 0.75f);

    // All three settings at once: the grey of white is 1, less 0.5 is 0.5, and alpha is halved.
    m = BuildColourMatrix(2, -50, 50);
    ASSERT_TRUE(m);
    out = Apply(*m, {1, 1, 1, 1});
    EXPECT_NEAR(out[0], 0.5f, 1e-6);  // grey of white is 1, lightness takes half
    EXPECT_FLOAT_EQ(out[3], 0.5f);
}

TEST(ColourMatrixTest, SetterRanges) {
    EXPECT_TRUE(IsGrayScaleSetting(0));
    EXPECT_TRUE(IsGrayScaleSetting(8));
    EXPECT_FALSE(IsGrayScaleSetting(9));
    EXPECT_FALSE(IsGrayScaleSetting(-1));  // taken unsigned
    EXPECT_TRUE(IsLightnessSetting(-100));
    EXPECT_FALSE(IsLightnessSetting(100.5f));
    EXPECT_TRUE(IsTransparencySetting(100));
    EXPECT_FALSE(IsTransparencySetting(-0.5f));
}

}  // namespace
}  // namespace pelmora
