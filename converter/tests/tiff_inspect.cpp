/*
 * Looks at finished image files through libtiff and libjpeg directly, so that the converter's own
 * decoders do not judge its output. The TIFF readers return an empty result when the file cannot
 * be opened, and the JPEG reader returns -1. One function goes the other way and writes a bilevel
 * TIFF for the converter to read. The two quantiser functions are a pair: one reads the value
 * stored in a file, the other computes the value a given quality should have produced.
 */
#include "converter/tests/tiff_inspect.h"

#include <algorithm>
#include <cstdio>

#include <jpeglib.h>
#include <tiffio.h>

#include "converter/tests/test_support.h"

namespace pelmora::test {

std::vector<TiffPageTags> ReadTiffPages(const std::wstring& path) {
    std::vector<TiffPageTags> pages;
    // The error handler is global to the process, so libtiff's error messages stay off after this
    // call too.
    TIFFSetErrorHandler(nullptr);
    TIFF* tif = TIFFOpen(Narrow(path).c_str(), "r");
    if (!tif) return pages;
    // TIFFOpen has already read the first directory, so its tags are taken before moving on.
    do {
        TiffPageTags t;
        char* name = nullptr;
        // The defaulted calls fill in the TIFF default for an absent tag; the plain ones leave the
        // struct's initial value.
        TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &t.compression);
        TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &t.bitsPerSample);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &t.samplesPerPixel);
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &t.photometric);
        TIFFGetFieldDefaulted(tif, TIFFTAG_PREDICTOR, &t.predictor);
        TIFFGetField(tif, TIFFTAG_XRESOLUTION, &t.xResolution);
        TIFFGetField(tif, TIFFTAG_YRESOLUTION, &t.yResolution);
        TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &t.resolutionUnit);
        TIFFGetFieldDefaulted(tif, TIFFTAG_SUBFILETYPE, &t.subfileType);
        // The text belongs to the open TIFF, so it is copied before the next directory is read.
        if (TIFFGetField(tif, TIFFTAG_PAGENAME, &name) && name) t.pageName = name;
        pages.push_back(t);
    } while (TIFFReadDirectory(tif));
    TIFFClose(tif);
    return pages;
}

TiffRgbPage ReadTiffPageRgb(const std::wstring& path, int index) {
    TiffRgbPage page;
    TIFF* tif = TIFFOpen(Narrow(path).c_str(), "r");
    if (!tif) return page;
    // Directories count from 0. A missing index or a failed rendering leaves the page 0 by 0 with
    // no pixels.
    if (TIFFSetDirectory(tif, static_cast<tdir_t>(index))) {
        uint32_t w = 0, h = 0;
        TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
        TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
        std::vector<uint32_t> raster(static_cast<size_t>(w) * h);
        // The orientation argument puts the top row first; libtiff's plain RGBA call starts at the
        // bottom.
        if (TIFFReadRGBAImageOriented(tif, w, h, raster.data(), ORIENTATION_TOPLEFT, 0)) {
            page.width = static_cast<int>(w);
            page.height = static_cast<int>(h);
            for (uint32_t v : raster) {
                page.rgb.push_back(static_cast<uint8_t>(TIFFGetR(v)));
                page.rgb.push_back(static_cast<uint8_t>(TIFFGetG(v)));
                page.rgb.push_back(static_cast<uint8_t>(TIFFGetB(v)));
            }
        }
    }
    TIFFClose(tif);
    return page;
}

bool WriteBilevelTiff(const std::wstring& path, const image::Image& page, uint16_t compression, uint16_t photometric) {
    TIFF* tif = TIFFOpen(Narrow(path).c_str(), "w");
    if (!tif) return false;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(page.Width()));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(page.Height()));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, compression);
    // Asking for 0 lets libtiff choose, which it does from the tags set above, so this comes after
    // them.
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, 0));
    // A set bit is black under min-is-white and white under min-is-black.
    const bool setMeansBlack = photometric == PHOTOMETRIC_MINISWHITE;
    std::vector<uint8_t> row((page.Width() + 7) / 8);
    bool ok = true;
    for (int y = 0; ok && y < page.Height(); ++y) {
        // Bits are only ever set below, so the previous row must be cleared first.
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < page.Width(); ++x)
            if ((page.Colour(x, y) == image::Rgb{0, 0, 0}) == setMeansBlack)
                row[x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
        ok = TIFFWriteScanline(tif, row.data(), static_cast<uint32_t>(y), 0) >= 0;
    }
    ok = ok && TIFFWriteDirectory(tif);
    TIFFClose(tif);
    return ok;
}

int JpegLuminanceDcQuantiser(const std::wstring& path) {
    std::FILE* f = std::fopen(Narrow(path).c_str(), "rb");
    if (!f) return -1;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    // Entry 0 of table 0 is the DC step. It must be copied out before the decompressor that owns
    // the table is destroyed.
    const int q = cinfo.quant_tbl_ptrs[0] ? cinfo.quant_tbl_ptrs[0]->quantval[0] : -1;
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
    return q;
}

int ExpectedDcQuantiser(int quality) {
    // libjpeg's scaling of the standard luminance table, whose DC entry is 16.
    const long scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    // Quality 90 gives scale 20 and (320 + 50) / 100 = 3; quality 25 gives scale 200 and 32.
    // Quality 100 gives scale 0, raised to 1. Quality must not be 0, as it divides.
    long q = (16 * scale + 50) / 100;
    return static_cast<int>(q < 1 ? 1 : (q > 255 ? 255 : q));
}

}  // namespace pelmora::test
