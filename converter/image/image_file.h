#pragma once
// Loading and saving whole image files in any of the supported formats.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "converter/image/image.h"
#include "converter/image/tiff_codec.h"

namespace pelmora::image {

enum class ImageFormat { Bmp, Jpeg, Gif, Png, Tiff };

// Tries `first`, then detects the format, trying BMP, JPEG, GIF, PNG and TIFF in this order.
// The image is valid afterwards only if a decoder succeeded.
bool DecodeImage(const uint8_t* data, size_t size, ImageFormat first, Image& image);
bool LoadImageFile(const std::wstring& path, ImageFormat first, Image& image);

struct SaveOptions {
    int jpegQuality = 90;  // 1..100, JPEG files and JPEG-compressed TIFF
    uint16_t tiffCompression = kTiffLzw;
};

// Creates or truncates the file and writes the image. On any failure the file is removed,
// so a failed save never leaves an empty or partial file behind.
bool SaveImageFile(const std::wstring& path, const Image& image, ImageFormat format, const SaveOptions& options);

// The bytes SaveImageFile would write, kept in memory; false (and no bytes) where it would fail
// for any reason but the file itself. WriteWholeFile (file_io.h) stores them.
bool EncodeImage(const Image& image, ImageFormat format, const SaveOptions& options, std::vector<uint8_t>& bytes);

// Room to set aside for the encoded file of a page of this many pixel bytes (File::OpenInMemory):
// printed pages compress to a small part of it, and a larger file grows the room.
inline size_t EncodedSizeGuess(uint64_t pixelBytes) { return static_cast<size_t>(pixelBytes / 4); }

}  // namespace pelmora::image
