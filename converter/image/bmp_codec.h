#pragma once
// Windows bitmap files, read and written by our own code.
#include <cstddef>
#include <cstdint>

#include "converter/image/file_io.h"
#include "converter/image/image.h"

namespace pelmora::image {

bool LooksLikeBmp(const uint8_t* data, size_t size);
// Uncompressed 1/4/8/16/24/32-bit, RLE4, RLE8 and bit-field bitmaps; 16-bit pages become 24-bit.
// Truncated pixel data fails the whole page.
bool DecodeBmp(const uint8_t* data, size_t size, Image& image);
// Reads an uncompressed bitmap straight from the file, row by row. NotHandled: not a bitmap, or
// one the in-memory decoder must read (compressed, odd headers); Failed: a broken bitmap.
enum class BmpFileResult { Decoded, NotHandled, Failed };
BmpFileResult DecodeBmpFile(File& file, Image& image);
bool EncodeBmp(const Image& image, File& file);

}  // namespace pelmora::image
