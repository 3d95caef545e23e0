/*
 * Moves images between encoded bytes or files and the Image type by choosing a codec for the
 * requested format. Decoding starts from the caller's hint and falls back to the other formats,
 * while loading from disk first gives BMP a chance to read directly from the file. Saving to a
 * file and encoding to memory share one dispatcher that writes to a File, so both produce their
 * bytes by the same path.
 */
#include "converter/image/image_file.h"

#include <vector>

#include "converter/image/bmp_codec.h"
#include "converter/image/file_io.h"
#include "converter/image/gif_codec.h"
#include "converter/image/jpeg_codec.h"
#include "converter/image/png_codec.h"

namespace pelmora::image {

namespace {

bool DecodeAs(ImageFormat format, const uint8_t* data, size_t size, Image& image) {
    switch (format) {
        case ImageFormat::Bmp:
            return DecodeBmp(data, size, image);
        case ImageFormat::Jpeg:
            return DecodeJpeg(data, size, image);
        case ImageFormat::Gif:
            return DecodeGif(data, size, image);
        case ImageFormat::Png:
            return DecodePng(data, size, image);
        case ImageFormat::Tiff:
            return DecodeTiff(data, size, image);
    }
    return false;
}

bool Encode(const Image& image, ImageFormat format, const SaveOptions& options, File& file) {
    switch (format) {
        case ImageFormat::Bmp:
            return EncodeBmp(image, file);
        case ImageFormat::Jpeg:
            return EncodeJpeg(image, options.jpegQuality, file);
        case ImageFormat::Gif:
            return EncodeGif(image, file);
        case ImageFormat::Png:
            return EncodePng(image, file);
        case ImageFormat::Tiff: {
            TiffWriter writer;
            TiffPageOptions page;
            page.compression = options.tiffCompression;
            page.jpegQuality = options.jpegQuality;
            // The chain stops at the first failure, and a failing Close counts as a failed encode
            // even when the page itself was written.
            return writer.Open(file) && writer.WritePage(image, page) && writer.Close();
        }
    }
    return false;
}

}  // namespace

bool DecodeImage(const uint8_t* data, size_t size, ImageFormat first, Image& image) {
    image.Clear();
    if (data == nullptr || size == 0) return false;
    if (DecodeAs(first, data, size, image)) return true;
    // The hinted format is not tried twice: with Gif as the hint the order is GIF, BMP, JPEG, PNG,
    // TIFF.
    for (ImageFormat f : {ImageFormat::Bmp, ImageFormat::Jpeg, ImageFormat::Gif, ImageFormat::Png, ImageFormat::Tiff})
        if (f != first && DecodeAs(f, data, size, image)) return true;
    image.Clear();
    return false;
}

bool LoadImageFile(const std::wstring& path, ImageFormat first, Image& image) {
    image.Clear();
    {
        // Page images are plain bitmaps: read them row by row, without a copy of the whole file.
        File file;
        // The inner block ends this handle's scope before ReadWholeFile goes to the same path
        // again.
        if (!file.Open(path, "rb")) return false;
        switch (DecodeBmpFile(file, image)) {
            case BmpFileResult::Decoded:
                return true;
            case BmpFileResult::Failed:
                return false;  // 'BM' is no other format's signature
            case BmpFileResult::NotHandled:
                break;
        }
    }
    ByteBuffer bytes;
    if (!ReadWholeFile(path, bytes)) return false;
    return DecodeImage(bytes.data(), bytes.size(), first, image);
}

bool SaveImageFile(const std::wstring& path, const Image& image, ImageFormat format, const SaveOptions& options) {
    // Must come before the open, because "wb+" truncates: an invalid image leaves an existing file
    // as it was.
    if (!image.IsValid()) return false;
    File file;
    if (!file.Open(path, "wb+")) return false;
    const bool written = Encode(image, format, options, file);
    // Close runs even after a failed encode, so the file is closed before RemoveFile, and its own
    // failure also makes the save fail.
    const bool closed = file.Close();
    if (written && closed) return true;
    RemoveFile(path);
    return false;
}

}  // namespace pelmora::image

namespace pelmora::image {

bool EncodeImage(const Image& image, ImageFormat format, const SaveOptions& options, std::vector<uint8_t>& bytes) {
    bytes.clear();
    if (!image.IsValid()) return false;
    File memory;
    // The stride is widened first so the product is computed in 64 bits. A stride of 1000 bytes
    // and 1000 rows set aside 250000 bytes.
    memory.OpenInMemory(EncodedSizeGuess(static_cast<uint64_t>(image.Stride()) * image.Height()));
    const bool written = Encode(image, format, options, memory);
    memory.Close();
    // The result was emptied at the start, so a failed encode hands back no partial data.
    if (written) bytes = memory.TakeMemory();
    return written;
}

}  // namespace pelmora::image
