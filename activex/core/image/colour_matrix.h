#pragma once
// The 5 x 5 colour matrix of the image holder's attributes: grey scale by one of eight weight
// sets, lightness added to red, green and blue, and transparency scaling alpha. GDI+ applies it to
// the colour as a row vector (red, green, blue, alpha, 1).
#include <array>
#include <cstdint>
#include <optional>

namespace pelmora {

using ColourMatrix = std::array<std::array<float, 5>, 5>;

// None when nothing asks for a matrix (grey scale 0 or outside 1-8, lightness 0 and
// transparency 0).
std::optional<ColourMatrix> BuildColourMatrix(int32_t grayScale, float lightnessPct, float transparencyPct);

// Setter ranges: grey scale 0-8 (taken unsigned), lightness -100..100, transparency 0..100.
bool IsGrayScaleSetting(int32_t value);
bool IsLightnessSetting(float value);
bool IsTransparencySetting(float value);

}  // namespace pelmora
