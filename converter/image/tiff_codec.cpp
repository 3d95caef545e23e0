/*
 * Reads the first page of a TIFF held in memory into an Image and writes Images as pages of a TIFF
 * file, with libtiff doing its input and output through the callbacks below. DecodeTiff opens the
 * data and ReadPage either copies scanlines directly or lets libtiff convert the page to RGBA.
 * TiffWriter goes from Open through pages to Close: a page is BeginPage, WriteRows until every row
 * is in, then EndPage, or a CopyPage that moves compressed strips without decoding them. A failure
 * once a page has begun sets failed_, which lasts until the next Open and makes Close return
 * false.
 */
#include "converter/image/tiff_codec.h"

#include <cstring>
#include <string>
#include <vector>

#include <tiffio.h>

#include "converter/image/image_ops.h"
#include "converter/image/memory_reader.h"

namespace pelmora::image {

namespace {

// libtiff reports through process-wide handlers; the converter has nobody to tell.
struct QuietLibtiff {
    QuietLibtiff() {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    }
};
// The static is built on the first call, once even with concurrent callers. DecodeTiff and Open
// call this before they open anything; CopyPage needs an open writer and so comes after it.
void Quiet() { static QuietLibtiff once; }

// A negative count is refused before the cast, which would turn it into a huge size. At the end of
// the data the result is a short count or 0.
tmsize_t MemRead(thandle_t h, void* buf, tmsize_t n) {
    if (n < 0) return -1;
    return static_cast<tmsize_t>(static_cast<MemoryReader*>(h)->Read(buf, static_cast<size_t>(n)));
}
tmsize_t MemWrite(thandle_t, void*, tmsize_t) { return -1; }
// Offsets are unsigned, so a step back arrives wrapped around: with SEEK_CUR, an offset of 2^64 -
// 4 added to position 10 gives 6. A position past the end is kept, and Read then returns 0.
toff_t MemSeek(thandle_t h, toff_t off, int whence) {
    auto* s = static_cast<MemoryReader*>(h);
    const uint64_t base = whence == SEEK_SET ? 0 : (whence == SEEK_CUR ? s->pos : s->size);
    s->pos = static_cast<size_t>(base + off);
    return s->pos;
}
int MemClose(thandle_t) { return 0; }
toff_t MemSize(thandle_t h) { return static_cast<MemoryReader*>(h)->size; }
// Returning 0 tells libtiff that mapping is unavailable, so it goes through the read and seek
// callbacks.
int NoMap(thandle_t, void**, toff_t*) { return 0; }
void NoUnmap(thandle_t, void*, toff_t) {}

// Needed although the file is opened for writing: libtiff reads back earlier directories to chain
// a further page to them.
tmsize_t FileRead(thandle_t h, void* buf, tmsize_t n) {
    return static_cast<tmsize_t>(static_cast<File*>(h)->Read(buf, static_cast<size_t>(n)));
}
// Reports all or nothing: a partial write counts as an error.
tmsize_t FileWrite(thandle_t h, void* buf, tmsize_t n) {
    return static_cast<File*>(h)->Write(buf, static_cast<size_t>(n)) ? n : -1;
}
toff_t FileSeek(thandle_t h, toff_t off, int whence) {
    auto* f = static_cast<File*>(h);
    if (!f->Seek(static_cast<int64_t>(off), whence)) return static_cast<toff_t>(-1);
    return static_cast<toff_t>(f->Tell());
}
int FileCloseNothing(thandle_t) { return 0; }  // the File belongs to the caller
toff_t FileSize(thandle_t h) { return static_cast<toff_t>(static_cast<File*>(h)->Size()); }

// Closes the handle on every return path. Declare it after the MemoryReader it reads from, so that
// it is destroyed first and libtiff never holds a dead stream.
struct TiffCloser {
    TIFF* tiff;
    ~TiffCloser() {
        if (tiff) TIFFClose(tiff);
    }
};

int Dpi(float resolution, uint16_t unit) {
    // Written as a negation so that NaN is caught along with 0 and negative values; the upper
    // limit keeps the cast to int in range.
    if (!(resolution > 0) || resolution > 1e6f) return 96;
    // 118.11 pixels per centimetre become 300 dpi. Any other unit, including none, is taken as
    // inches.
    if (unit == RESUNIT_CENTIMETER) return static_cast<int>(resolution * 2.54f + 0.5f);
    return static_cast<int>(resolution + 0.5f);
}

// An `spp` of 0 stands for packed grey or palette indexes, otherwise it is the number of 8-bit
// samples per pixel. Rows are read in rising order because compressed strips decode sequentially.
// One row that fails to decode fails the page.
bool ReadScanlines(TIFF* tif, Image& image, std::vector<uint8_t>& buffer, int spp) {
    buffer.resize(static_cast<size_t>(TIFFScanlineSize(tif)));
    const size_t need = spp == 0 ? image.Stride() : static_cast<size_t>(image.Width()) * spp;
    if (buffer.size() < need) return false;
    for (int y = 0; y < image.Height(); ++y) {
        if (TIFFReadScanline(tif, buffer.data(), static_cast<uint32_t>(y), 0) < 0) return false;
        std::memcpy(image.Row(y), buffer.data(), image.Stride());
    }
    return true;
}

// The route for layouts ReadPage does not copy directly, such as tiles, separate planes or 16-bit
// samples: libtiff converts them to 8-bit RGBA, which is then split into bytes. It needs a second
// buffer of 4 bytes per pixel beside the image.
bool ReadThroughRgba(TIFF* tif, Image& image, uint32_t width, uint32_t height, bool alpha) {
    // libtiff writes its reason for a refusal here and expects room for 1024 characters.
    char message[1024];
    if (!TIFFRGBAImageOK(tif, message)) return false;
    // Bounds the raster before anything is allocated. ReadPage has limited both sides to 2^31 - 1,
    // so the product times 4 still fits in 64 bits.
    if (static_cast<uint64_t>(width) * height * 4 > Image::MaxPixelBytes()) return false;
    if (!image.Allocate(static_cast<int>(width), static_cast<int>(height), alpha ? 32 : 24)) return false;
    std::vector<uint32_t> raster(static_cast<size_t>(width) * height);
    // The raster comes top row first whatever the file's orientation; the final 0 asks libtiff to
    // carry on past a damaged strip.
    if (!TIFFReadRGBAImageOriented(tif, width, height, raster.data(), ORIENTATION_TOPLEFT, 0)) return false;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* dst = image.Row(static_cast<int>(y));
        const uint32_t* src = raster.data() + static_cast<size_t>(width) * y;
        for (uint32_t x = 0; x < width; ++x) {
            *dst++ = static_cast<uint8_t>(TIFFGetR(src[x]));
            *dst++ = static_cast<uint8_t>(TIFFGetG(src[x]));
            *dst++ = static_cast<uint8_t>(TIFFGetB(src[x]));
            if (alpha) *dst++ = static_cast<uint8_t>(TIFFGetA(src[x]));
        }
    }
    return true;
}

bool ReadPage(TIFF* tif, Image& image) {
    uint32_t width = 0, height = 0;
    // These values stand when a tag is missing. For photometric, read without a library default, a
    // missing tag means min-is-white.
    uint16_t spp = 1, bps = 1, photometric = PHOTOMETRIC_MINISWHITE, planar = PLANARCONFIG_CONTIG;
    uint16_t compression = COMPRESSION_NONE, unit = RESUNIT_INCH, extraCount = 0;
    uint16_t* extra = nullptr;
    float xres = 0, yres = 0;
    if (!TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &height))
        return false;
    // Both sides are cast to int further down, so larger values have to be refused here.
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return false;
    TIFFGetFieldDefaulted(tif, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tif, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tif, TIFFTAG_COMPRESSION, &compression);
    TIFFGetFieldDefaulted(tif, TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetFieldDefaulted(tif, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
    TIFFGetField(tif, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(tif, TIFFTAG_YRESOLUTION, &yres);

    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // Scanline reading works on strips, not tiles, and the row copy expects the samples of a pixel
    // side by side.
    const bool direct = !TIFFIsTiled(tif) && planar == PLANARCONFIG_CONTIG;
    const bool grey = photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE;
    std::vector<uint8_t> buffer;
    bool ok = false;
    if (direct && spp == 1 && grey && (bps == 1 || bps == 4 || bps == 8)) {
        ok = image.Allocate(w, h, bps);
        if (ok) {
            const int last = (1 << bps) - 1;
            // The pixels are copied unchanged and the palette carries the polarity. With 4 bits,
            // index 5 gets 5 * 255 / 15 = 85, or 170 when the page is min-is-white.
            for (int i = 0; i <= last; ++i) {
                int level = i * 255 / last;
                if (photometric == PHOTOMETRIC_MINISWHITE) level = 255 - level;
                image.Palette()[i] = Rgb{uint8_t(level), uint8_t(level), uint8_t(level)};
            }
            ok = ReadScanlines(tif, image, buffer, 0);
        }
    } else if (direct && spp == 1 && photometric == PHOTOMETRIC_PALETTE && (bps == 1 || bps == 4 || bps == 8)) {
        // libtiff owns these arrays, which hold 1 << bps entries each.
        uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        ok = TIFFGetField(tif, TIFFTAG_COLORMAP, &red, &green, &blue) && image.Allocate(w, h, bps);
        if (ok) {
            const int n = 1 << bps;
            // Some writers store 8-bit values in the 16-bit map.
            bool eightBit = true;
            // One value above 255 in any channel marks the whole map as 16-bit. Then 32896 becomes
            // 128 by the shift, while a map with nothing above 255 is taken as it is.
            for (int i = 0; i < n; ++i)
                if (red[i] > 255 || green[i] > 255 || blue[i] > 255) eightBit = false;
            const int shift = eightBit ? 0 : 8;
            for (int i = 0; i < n; ++i)
                image.Palette()[i] =
                    Rgb{uint8_t(red[i] >> shift), uint8_t(green[i] >> shift), uint8_t(blue[i] >> shift)};
            ok = ReadScanlines(tif, image, buffer, 0);
        }
    } else if (direct && bps == 8 &&
               (photometric == PHOTOMETRIC_RGB ||
                (photometric == PHOTOMETRIC_YCBCR && compression == COMPRESSION_JPEG)) &&
               (spp == 3 || (spp == 4 && photometric == PHOTOMETRIC_RGB))) {
        // Has to precede the scanline size query and the first read: it makes the JPEG codec
        // deliver full RGB rows instead of YCbCr samples, which may be subsampled.
        if (photometric == PHOTOMETRIC_YCBCR) TIFFSetField(tif, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        ok = image.Allocate(w, h, spp == 4 ? 32 : 24) && ReadScanlines(tif, image, buffer, spp);
    } else {
        // Any extra sample makes the result 32-bit, otherwise the alpha libtiff supplies is
        // dropped.
        ok = ReadThroughRgba(tif, image, width, height, extraCount > 0);
    }
    // A failure can come after some rows were filled, so the partial image is thrown away.
    if (!ok) {
        image.Clear();
        return false;
    }
    image.xDpi = Dpi(xres, unit);
    // A file that states just the horizontal resolution uses it for both directions.
    image.yDpi = Dpi(yres > 0 ? yres : xres, unit);
    image.tiffCompression = compression;
    return true;
}

// Repeats the byte in both halves, so 255 becomes 65535 and a shift right by 8 restores the value.
// The smallest non-zero result is 257, so ReadPage does not mistake a map written here for an
// 8-bit one.
uint16_t Scale16(uint8_t v) { return static_cast<uint16_t>(v * 257); }

// Call it after BITSPERSAMPLE is set: libtiff takes 1 << bits entries from each array, so the
// palette must hold at least that many.
void SetColourMap(TIFF* out, const Image& image) {
    std::vector<uint16_t> red, green, blue;  // libtiff keeps its own copy
    for (const Rgb& c : image.Palette()) {
        red.push_back(Scale16(c.r));
        green.push_back(Scale16(c.g));
        blue.push_back(Scale16(c.b));
    }
    TIFFSetField(out, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
}

// As TiffPageOptions::pageNumber describes.
void SetPageNumber(TIFF* out, int pageNumber) {
    if (pageNumber <= 0) return;
    const std::string name = "Page " + std::to_string(pageNumber);
    TIFFSetField(out, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
    // Numbers in the tag start at 0 while names start at 1: page 3 is stored as 2 and named "Page
    // 3". The second value, the page total, is 0 for unknown.
    TIFFSetField(out, TIFFTAG_PAGENUMBER, static_cast<uint16_t>(pageNumber - 1), static_cast<uint16_t>(0));
    TIFFSetField(out, TIFFTAG_PAGENAME, name.c_str());
}

// Copies the compressed strips of `src` as they are; `size` bounds what a strip may claim.
bool CopyRawStrips(TIFF* src, TIFF* out, uint64_t size) {
    // Strips keep their index, so the output must have the same height and rows per strip as the
    // source; CopyPage copies both tags beforehand.
    const uint32_t strips = TIFFNumberOfStrips(src);
    std::vector<uint8_t> buffer;
    for (uint32_t s = 0; s < strips; ++s) {
        const uint64_t raw = TIFFGetStrileByteCount(src, s);
        // The count comes from the file, so it is checked before the buffer grows to it. No strip
        // can be longer than the file that holds it.
        if (raw > size) return false;
        buffer.resize(static_cast<size_t>(raw));
        if (raw && TIFFReadRawStrip(src, s, buffer.data(), static_cast<tmsize_t>(raw)) != static_cast<tmsize_t>(raw))
            return false;
        if (TIFFWriteRawStrip(out, s, buffer.data(), static_cast<tmsize_t>(raw)) < 0) return false;
    }
    return true;
}

}  // namespace

bool LooksLikeTiff(const uint8_t* data, size_t size) {
    // The byte order mark decides which way round the version is stored; 42 is classic TIFF and 43
    // BigTIFF.
    return size >= 4 && ((data[0] == 'I' && data[1] == 'I' && (data[2] == 42 || data[2] == 43) && data[3] == 0) ||
                         (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && (data[3] == 42 || data[3] == 43)));
}

bool DecodeTiff(const uint8_t* data, size_t size, Image& image) {
    image.Clear();
    if (!LooksLikeTiff(data, size)) return false;
    Quiet();
    MemoryReader stream{data, size, 0};
    // The "m" in the mode turns off memory mapping, so every access goes through MemRead and
    // MemSeek.
    TiffCloser tif{
        TIFFClientOpen("page", "rm", &stream, MemRead, MemWrite, MemSeek, MemClose, MemSize, NoMap, NoUnmap)};
    if (!tif.tiff) return false;
    return ReadPage(tif.tiff, image);
}

// The result of Close is lost here, so a caller who needs to know whether the file is complete
// must call Close first.
TiffWriter::~TiffWriter() { Close(); }

// Finishes any file still open, then starts afresh. libtiff keeps a pointer to `file`, which must
// therefore outlive the matching Close.
bool TiffWriter::Open(File& file) {
    Close();
    Quiet();
    failed_ = false;
    pageOpen_ = false;
    tiff_ =
        TIFFClientOpen("out", "w", &file, FileRead, FileWrite, FileSeek, FileCloseNothing, FileSize, NoMap, NoUnmap);
    return tiff_ != nullptr;
}

// Stops at the first step that fails. A refusal by BeginPage leaves the writer's state as it was,
// while a failure in the later steps spoils the file.
bool TiffWriter::WritePage(const Image& image, const TiffPageOptions& options) {
    return BeginPage(image, image.Height(), options) && WriteRows(image) && EndPage();
}

// Sets all tags of the page before any row is written, as libtiff needs them to set up the
// encoder. Of `image` just the format, palette and resolution are used, not the pixels, and its
// own height is checked by IsValid but otherwise ignored.
bool TiffWriter::BeginPage(const Image& image, int height, const TiffPageOptions& options) {
    if (!tiff_ || !image.IsValid() || height <= 0 || pageOpen_) return false;
    TIFF* out = tiff_;
    const int bpp = image.Bpp();
    const bool grey8 = bpp == 8 && IsGrayScale(image);
    uint16_t compression = options.compression;
    const bool ccitt = compression == kTiffCcittG3 || compression == kTiffCcittG4;
    // An 8-bit colour palette page asked for as JPEG becomes LZW, since lossy coding of indexes
    // would yield unrelated colours; an 8-bit grey page may stay JPEG.
    if ((ccitt && bpp != 1) || (compression == kTiffJpeg && bpp < 24 && !grey8) ||
        (compression != kTiffLzw && !ccitt && compression != kTiffJpeg && compression != COMPRESSION_NONE &&
         compression != COMPRESSION_ADOBE_DEFLATE && compression != COMPRESSION_PACKBITS))
        compression = kTiffLzw;

    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(image.Width()));
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(out, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // Must precede the predictor and JPEG tags below, which libtiff knows only once the codec that
    // defines them is chosen.
    TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    TIFFSetField(out, TIFFTAG_XRESOLUTION, static_cast<float>(image.xDpi > 0 ? image.xDpi : 96));
    TIFFSetField(out, TIFFTAG_YRESOLUTION, static_cast<float>(image.yDpi > 0 ? image.yDpi : 96));
    SetPageNumber(out, options.pageNumber);

    // Cleared for each page, or a fax page would leave inversion on for the one after it.
    invertBits_ = false;
    if (bpp == 1) {
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 1);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
        const Rgb zero = image.Palette()[0], one = image.Palette()[1];
        // Pure black and white in either order needs no colour map. Other pairs, such as dark blue
        // on white, keep their colours through one, unless the page is CCITT.
        const bool blackWhite = zero == Rgb{0, 0, 0} && one == Rgb{255, 255, 255};
        const bool whiteBlack = zero == Rgb{255, 255, 255} && one == Rgb{0, 0, 0};
        uint16_t photometric = PHOTOMETRIC_PALETTE;
        if (ccitt) {
            // Fax readers take a set bit as ink whatever the tag says: CCITT pages are always
            // min-is-white, with the bits inverted when index 0 is the darker colour.
            photometric = PHOTOMETRIC_MINISWHITE;
            // With black at 0 and white at 1 the test is 0 <= 255, so a byte 0xF0 goes out as
            // 0x0F. Two equally dark colours also invert.
            invertBits_ = GrayLevel(zero) <= GrayLevel(one);
        } else if (blackWhite) {
            photometric = PHOTOMETRIC_MINISBLACK;
        } else if (whiteBlack) {
            photometric = PHOTOMETRIC_MINISWHITE;
        }
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, photometric);
        if (photometric == PHOTOMETRIC_PALETTE) SetColourMap(out, image);
    } else if (bpp <= 8) {
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bpp);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
        if (grey8) {
            // The index bytes are written unchanged as grey samples, so no colour map is needed.
            TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        } else {
            TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_PALETTE);
            SetColourMap(out, image);
        }
    } else {
        const uint16_t spp = bpp == 32 ? 4 : 3;
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, spp);
        if (spp == 4) {
            // Declares the fourth sample as alpha that is not multiplied into the colours; without
            // the tag a reader could not tell what it holds.
            const uint16_t alpha[1] = {EXTRASAMPLE_UNASSALPHA};
            TIFFSetField(out, TIFFTAG_EXTRASAMPLES, 1, alpha);
        }
        // Three-sample JPEG is stored as YCbCr, which compresses better. JPEGCOLORMODE_RGB below
        // lets WriteRows still pass RGB rows and leaves the conversion to the codec.
        if (compression == kTiffJpeg && spp == 3) {
            TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
        } else {
            TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        }
        // Stores each sample as the difference from the same channel one pixel to the left, so
        // 100, 101, 103 become 100, 1, 2. Neighbouring palette indexes have no such relation, so
        // those pages go without.
        if (compression == kTiffLzw) TIFFSetField(out, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    }
    if (compression == kTiffJpeg) {
        TIFFSetField(out, TIFFTAG_JPEGQUALITY, options.jpegQuality);
        TIFFSetField(out, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
    }
    // Comes last because libtiff derives the strip height from the row size and the codec set
    // above.
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(out, 0));

    // Set once all tags are in place. The values kept here are what WriteRows checks each strip
    // against, and row_ is sized once for the whole page.
    pageOpen_ = true;
    width_ = image.Width();
    bpp_ = bpp;
    height_ = height;
    nextRow_ = 0;
    row_.resize(image.Stride());
    return true;
}

// May be called repeatedly, each call continuing at nextRow_. A strip of another width or depth,
// or with more rows than remain, is not partly written: it ends the page and spoils the file.
bool TiffWriter::WriteRows(const Image& rows) {
    if (!pageOpen_) return false;
    bool ok = rows.IsValid() && rows.Width() == width_ && rows.Bpp() == bpp_ && rows.Height() <= height_ - nextRow_;
    for (int y = 0; ok && y < rows.Height(); ++y, ++nextRow_) {
        // Works on a copy because `rows` is const, while the inversion and some libtiff encoders
        // change the row in place.
        std::memcpy(row_.data(), rows.Row(y), row_.size());
        if (invertBits_)
            for (uint8_t& byte : row_) byte = static_cast<uint8_t>(~byte);
        ok = TIFFWriteScanline(tiff_, row_.data(), static_cast<uint32_t>(nextRow_), 0) >= 0;
    }
    if (!ok) {
        // With the page closed, later calls to WriteRows and EndPage return false, and so does the
        // final Close.
        pageOpen_ = false;
        failed_ = true;
    }
    return ok;
}

bool TiffWriter::EndPage() {
    if (!pageOpen_) return false;
    pageOpen_ = false;
    // The directory is what makes the rows a page, and it is written only for a complete one:
    // strips of 60 and 30 rows for a height of 100 leave nextRow_ at 90 and fail.
    const bool ok = nextRow_ == height_ && TIFFWriteDirectory(tiff_);
    if (!ok) failed_ = true;
    return ok;
}

// Every NotCopied return comes before the first tag is set on the output, so the caller can go on
// to WritePage as if nothing had happened. Keep new checks above that point.
TiffWriter::CopyResult TiffWriter::CopyPage(const uint8_t* data, size_t size, int pageNumber) {
    if (!tiff_ || pageOpen_ || !LooksLikeTiff(data, size)) return CopyResult::NotCopied;
    MemoryReader stream{data, size, 0};
    TiffCloser in{TIFFClientOpen("page", "rm", &stream, MemRead, MemWrite, MemSeek, MemClose, MemSize, NoMap, NoUnmap)};
    if (!in.tiff) return CopyResult::NotCopied;
    TIFF* src = in.tiff;
    uint32_t width = 0, height = 0, rowsPerStrip = 0;
    uint16_t compression = 0, bps = 1, spp = 1, photometric = 0, planar = PLANARCONFIG_CONTIG, unit = RESUNIT_INCH;
    uint16_t fillOrder = FILLORDER_MSB2LSB, predictor = PREDICTOR_NONE;
    float xres = 96, yres = 96;
    if (!TIFFGetField(src, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(src, TIFFTAG_IMAGELENGTH, &height) ||
        !TIFFGetField(src, TIFFTAG_PHOTOMETRIC, &photometric) || TIFFIsTiled(src))
        return CopyResult::NotCopied;
    TIFFGetFieldDefaulted(src, TIFFTAG_COMPRESSION, &compression);
    // Other compressions are left to decoding. JPEG strips, for one, may depend on tables stored
    // in a separate tag, which is not copied here.
    if (compression != kTiffLzw && compression != kTiffCcittG3 && compression != kTiffCcittG4)
        return CopyResult::NotCopied;
    TIFFGetFieldDefaulted(src, TIFFTAG_BITSPERSAMPLE, &bps);
    TIFFGetFieldDefaulted(src, TIFFTAG_SAMPLESPERPIXEL, &spp);
    TIFFGetFieldDefaulted(src, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(src, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    TIFFGetFieldDefaulted(src, TIFFTAG_RESOLUTIONUNIT, &unit);
    TIFFGetFieldDefaulted(src, TIFFTAG_FILLORDER, &fillOrder);
    TIFFGetField(src, TIFFTAG_XRESOLUTION, &xres);
    TIFFGetField(src, TIFFTAG_YRESOLUTION, &yres);
    if (planar != PLANARCONFIG_CONTIG) return CopyResult::NotCopied;
    // A min-is-black fax page is written again, so that every CCITT page of the output is min-is-white.
    const bool ccitt = compression == kTiffCcittG3 || compression == kTiffCcittG4;
    if (ccitt && photometric != PHOTOMETRIC_MINISWHITE) return CopyResult::NotCopied;

    TIFF* out = tiff_;
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, bps);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, spp);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, photometric);
    TIFFSetField(out, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(out, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    // The strips are copied bit for bit, so the order of bits within their bytes must be declared
    // as in the source.
    TIFFSetField(out, TIFFTAG_FILLORDER, fillOrder);
    TIFFSetField(out, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    TIFFSetField(out, TIFFTAG_XRESOLUTION, xres);
    TIFFSetField(out, TIFFTAG_YRESOLUTION, yres);
    TIFFSetField(out, TIFFTAG_RESOLUTIONUNIT, unit);
    if (compression == kTiffLzw) {
        // LZW strips may hold differences instead of samples; without the same predictor tag a
        // reader would show those differences as pixels.
        TIFFGetFieldDefaulted(src, TIFFTAG_PREDICTOR, &predictor);
        TIFFSetField(out, TIFFTAG_PREDICTOR, predictor);
    }
    if (compression == kTiffCcittG3) {
        uint32_t options = 0;
        // Tells readers whether the rows are coded in one or two dimensions and whether fill bits
        // were added, which the copied data needs to be decoded.
        if (TIFFGetField(src, TIFFTAG_GROUP3OPTIONS, &options)) TIFFSetField(out, TIFFTAG_GROUP3OPTIONS, options);
    }
    uint16_t extraCount = 0;
    uint16_t* extra = nullptr;
    if (TIFFGetField(src, TIFFTAG_EXTRASAMPLES, &extraCount, &extra) && extraCount)
        TIFFSetField(out, TIFFTAG_EXTRASAMPLES, extraCount, extra);
    uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    // The arrays belong to `src`; libtiff copies them into the output's directory, so closing
    // `src` on return does no harm.
    if (photometric == PHOTOMETRIC_PALETTE && TIFFGetField(src, TIFFTAG_COLORMAP, &red, &green, &blue))
        TIFFSetField(out, TIFFTAG_COLORMAP, red, green, blue);
    SetPageNumber(out, pageNumber);

    // From here on the output holds a half-written page: any failure spoils the file.
    if (!CopyRawStrips(src, out, size) || !TIFFWriteDirectory(out)) {
        failed_ = true;
        return CopyResult::Failed;
    }
    return CopyResult::Copied;
}

// Can be called again: with no file open it repeats the verdict of the last one. A page still open
// counts as a failure.
bool TiffWriter::Close() {
    if (pageOpen_) {
        pageOpen_ = false;
        failed_ = true;
    }
    if (!tiff_) return !failed_;
    // Flushed separately because TIFFClose returns nothing, so an error in the last writes would
    // go unnoticed.
    const bool flushed = TIFFFlush(tiff_) != 0;
    TIFFClose(tiff_);
    tiff_ = nullptr;
    return flushed && !failed_;
}

}  // namespace pelmora::image
