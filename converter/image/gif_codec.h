#pragma once
// GIF files through giflib. Only the first frame of a file is read.
#include <cstddef>
#include <cstdint>

#include "converter/image/file_io.h"
#include "converter/image/image.h"

namespace pelmora::image {

bool LooksLikeGif(const uint8_t* data, size_t size);
bool DecodeGif(const uint8_t* data, size_t size, Image& image);
// Palette images keep their depth; deeper images are first reduced to the standard 8-bit palette.
bool EncodeGif(const Image& image, File& file);

}  // namespace pelmora::image
