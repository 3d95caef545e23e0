#pragma once
// The page operations the converter applies between loading and saving.
#include "converter/image/image.h"

namespace pelmora::image {

// Reverses the row order (the first row becomes the last), alpha included.
void FlipVertical(Image& image);

// True only for a palette image whose every entry i is the grey (i, i, i).
bool IsGrayScale(const Image& image);

// A 1-, 4- or 8-bit image becomes 24-bit true colour; deeper images are left as they are.
// Only 24 is accepted as the target depth.
bool IncreaseBpp(Image& image, int bits);

// Reduces to an n-bit (1 or 8) palette image with the standard palette of that depth, each
// pixel taking the nearest palette colour. Fails and leaves the image when n exceeds its depth
// or the reduced image cannot be had; an image already of depth n that declares 1 to 255
// important colours is left as it is.
bool DecreaseBpp(Image& image, int bits);

// Becomes an 8-bit image with the grey palette; each colour turns into
// (117 * blue + 601 * green + 306 * red) >> 10. Left as it is when the grey image cannot be had.
void ConvertToGray(Image& image);

// Standard palettes of DecreaseBpp.
//  1 bit: black, white.
//  8 bits: indices 0..215 are the 6x6x6 cube with the levels 0, 51, 102, 153, 204 and 255
//  (index = 36 * red level + 6 * green level + blue level); indices 216..255 are the 40 greys
//  i * 255 / 45 rounded (i = 0..45) that the cube lacks, in ascending order. The cube keeps
//  saturated colours of printed pages exact, the greys keep anti-aliased text smooth.
const std::vector<Rgb>& StandardPalette(int bits);

// The 256 greys (i, i, i): the palette of 8-bit grey images, which IsGrayScale recognises.
const std::vector<Rgb>& GreyPalette();

// Index of the palette colour nearest to c by squared RGB distance, ties to the lowest index.
uint8_t NearestStandardIndex(int bits, Rgb c);
uint8_t NearestIndexBruteForce(const std::vector<Rgb>& palette, Rgb c);

uint8_t GrayLevel(Rgb c);

}  // namespace pelmora::image
