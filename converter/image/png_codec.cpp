/*
 * Converts between PNG data and Image through libpng. Decoding picks an output depth from the
 * file's colour type and bit depth, asks libpng for the matching transformations, allocates the
 * image and lets libpng fill its rows; encoding runs the other way, one row at a time. libpng
 * reports errors by a long jump back to the setjmp in DecodePng or EncodePng, which frees the
 * libpng structs and returns false. Such a jump runs no destructors, so the vectors are declared
 * before setjmp and are destroyed by the normal return.
 */
#include "converter/image/png_codec.h"

#include <vector>

#include <png.h>

#include "converter/image/image_ops.h"
#include "converter/image/memory_reader.h"
#include "converter/image/resolution.h"

namespace pelmora::image {

namespace {

// A short read has to end in png_error, because libpng takes a normal return to mean that all
// `length` bytes were delivered.
void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    if (static_cast<MemoryReader*>(png_get_io_ptr(png))->Read(out, length) != length) png_error(png, "truncated");
}

void WriteToFile(png_structp png, png_bytep data, png_size_t length) {
    auto* file = static_cast<File*>(png_get_io_ptr(png));
    if (!file->Write(data, length)) png_error(png, "write failed");
}

void Flush(png_structp) {}
void Warn(png_structp, png_const_charp) {}
// libpng requires that an error handler never returns; the jump lands in the setjmp branch of the
// running decode or encode.
void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }

}  // namespace

bool LooksLikePng(const uint8_t* data, size_t size) { return size >= 8 && png_sig_cmp(data, 0, 8) == 0; }

bool DecodePng(const uint8_t* data, size_t size, Image& image) {
    image.Clear();
    if (!LooksLikePng(data, size)) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Starts at 0, so libpng reads and checks the signature again itself. The reader must live as
    // long as `png`, which keeps a pointer to it.
    MemoryReader reader{data, size, 0};
    std::vector<png_bytep> rows;
    std::vector<uint8_t> twoBit;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        image.Clear();
        return false;
    }
    // Tested after setjmp so that this failure shares the cleanup above, which copes with a null
    // info.
    if (!info) png_error(png, "no memory");
    png_set_read_fn(png, &reader, ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colourType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);

    int bpp;
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        // The image gets no 2-bit depth, so 2-bit indexes are stored in 4 bits.
        bpp = bitDepth == 2 ? 4 : bitDepth;
        if (bitDepth == 2) png_set_packing(png);  // one index per byte, repacked below
    } else if (colourType == PNG_COLOR_TYPE_GRAY && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        // 2-bit and 4-bit samples are scaled to the full range, not just widened: 2-bit 0, 1, 2, 3
        // become 0, 85, 170, 255. 16-bit samples keep their high byte.
        bpp = bitDepth == 1 ? 1 : 8;
        if (bitDepth == 16) png_set_strip_16(png);
        if (bitDepth == 2 || bitDepth == 4) png_set_expand_gray_1_2_4_to_8(png);
    } else {
        png_set_strip_16(png);
        // Also turns a tRNS chunk into an alpha channel, which is why tRNS counts as alpha in the
        // choice of 32 bits below.
        png_set_expand(png);
        if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        bpp = alpha ? 32 : 24;
    }
    // Must come before png_read_update_info, which fixes the transformations and the row layout
    // that the pixels are read in.
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (width > 0x7fffffff || height > 0x7fffffff ||
        !image.Allocate(static_cast<int>(width), static_cast<int>(height), bpp))
        png_error(png, "size");

    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        png_colorp palette = nullptr;
        int count = 0;
        // Bounded by the file's count and by the image's palette size; entries the file does not
        // give stay as Allocate left them.
        if (png_get_PLTE(png, info, &palette, &count))
            for (int i = 0; i < count && i < (1 << bpp); ++i)
                image.Palette()[i] = Rgb{palette[i].red, palette[i].green, palette[i].blue};
    } else if (bpp == 1) {
        image.Palette() = StandardPalette(1);
    } else if (bpp == 8) {
        image.Palette() = GreyPalette();
    }
    png_uint_32 xppm = 0, yppm = 0;
    int unit = 0;
    // Without a pHYs chunk in metres the resolution stays as it was. 3780 pixels per metre give 96
    // dpi.
    if (png_get_pHYs(png, info, &xppm, &yppm, &unit) && unit == PNG_RESOLUTION_METER) {
        image.xDpi = DpiFromPixelsPerMetre(xppm);
        image.yDpi = DpiFromPixelsPerMetre(yppm);
    }

    rows.resize(height);
    if (colourType == PNG_COLOR_TYPE_PALETTE && bitDepth == 2) {
        // One byte per pixel, as png_set_packing delivers; SetIndex then packs each index into the
        // 4-bit image.
        twoBit.resize(static_cast<size_t>(width) * height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = twoBit.data() + static_cast<size_t>(width) * y;
        png_read_image(png, rows.data());
        for (png_uint_32 y = 0; y < height; ++y)
            for (png_uint_32 x = 0; x < width; ++x) image.SetIndex(int(x), int(y), rows[y][x]);
    } else {
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.Row(static_cast<int>(y));
        png_read_image(png, rows.data());
    }
    // Reads on to the end of the file, so data cut off after the last row still fails the decode
    // and clears the image.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool EncodePng(const Image& image, File& file) {
    if (!image.IsValid()) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    std::vector<png_color> palette;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    if (!info) png_error(png, "no memory");
    png_set_write_fn(png, &file, WriteToFile, Flush);
    // For such an image the index bytes go out unchanged as grey samples and no palette is
    // written.
    const bool grey = image.Bpp() == 8 && IsGrayScale(image);
    int colourType;
    int bitDepth = 8;
    if (grey) {
        colourType = PNG_COLOR_TYPE_GRAY;
    } else if (image.HasPalette()) {
        colourType = PNG_COLOR_TYPE_PALETTE;
        bitDepth = image.Bpp();
    } else {
        colourType = image.Bpp() == 32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), bitDepth,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE) {
        for (const Rgb& c : image.Palette()) palette.push_back(png_color{c.r, c.g, c.b});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // An unset resolution is written as 96 dpi, which is 3780 pixels per metre.
    png_set_pHYs(png, info, PixelsPerMetre(image.xDpi), PixelsPerMetre(image.yDpi), PNG_RESOLUTION_METER);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y) png_write_row(png, const_cast<png_bytep>(image.Row(y)));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace pelmora::image
