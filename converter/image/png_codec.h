#pragma once
// PNG files through libpng.
#include <cstddef>
#include <cstdint>

#include "converter/image/file_io.h"
#include "converter/image/image.h"

namespace pelmora::image {

bool LooksLikePng(const uint8_t* data, size_t size);
// Palette files keep their depth (2-bit ones become 4-bit); 1-bit grey stays 1-bit, other greys
// become 8-bit grey palette images; colour becomes 24-bit, colour with transparency 32-bit.
bool DecodePng(const uint8_t* data, size_t size, Image& image);
// An 8-bit grey palette image is written as a grey PNG, other palette images with their palette.
bool EncodePng(const Image& image, File& file);

}  // namespace pelmora::image
