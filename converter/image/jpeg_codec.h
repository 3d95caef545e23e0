#pragma once
// JPEG files through libjpeg.
#include <cstddef>
#include <cstdint>

#include "converter/image/file_io.h"
#include "converter/image/image.h"

namespace pelmora::image {

bool LooksLikeJpeg(const uint8_t* data, size_t size);
// Grey files become 8-bit grey palette images, everything else 24-bit.
bool DecodeJpeg(const uint8_t* data, size_t size, Image& image);
// quality must already lie in 1..100. A grey palette image is written as a grey JPEG, other
// palette images as colour; the alpha of 32-bit images is dropped (JPEG has none).
bool EncodeJpeg(const Image& image, int quality, File& file);

}  // namespace pelmora::image
