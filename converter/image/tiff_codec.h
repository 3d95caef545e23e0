#pragma once
// TIFF files through libtiff: the first page of a file in, single and multi-page files out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "converter/image/file_io.h"
#include "converter/image/image.h"

typedef struct tiff TIFF;

namespace pelmora::image {

// TIFF compression codes the converter uses.
enum TiffCompression : uint16_t { kTiffLzw = 5, kTiffCcittG3 = 3, kTiffCcittG4 = 4, kTiffJpeg = 7 };

bool LooksLikeTiff(const uint8_t* data, size_t size);
// Reads the first page; records its compression in image.tiffCompression.
bool DecodeTiff(const uint8_t* data, size_t size, Image& image);

struct TiffPageOptions {
    uint16_t compression = kTiffLzw;
    int jpegQuality = 90;  // 1..100
    // Multi-page files mark each page and name it "Page n"; 0 writes a plain single image.
    int pageNumber = 0;
};

// Writes pages into an open file. CCITT compression needs a 1-bit page and JPEG a true-colour
// or grey one; any other page is written with LZW instead, never refused. CCITT pages are
// always min-is-white, as fax readers expect.
class TiffWriter {
public:
    TiffWriter() = default;
    ~TiffWriter();
    TiffWriter(const TiffWriter&) = delete;
    TiffWriter& operator=(const TiffWriter&) = delete;

    bool Open(File& file);
    bool WritePage(const Image& image, const TiffPageOptions& options);
    // The same page a strip of rows at a time: `format` gives the width, depth, palette and
    // resolution of every row to come, the page gets `height` rows. A page left unfinished
    // (a failed step, too few rows) spoils the file.
    bool BeginPage(const Image& format, int height, const TiffPageOptions& options);
    bool WriteRows(const Image& rows);
    bool EndPage();
    // Appends the first page of a TIFF file held in memory by copying its compressed strips, for
    // the compressions this writer produces except JPEG (and CCITT pages that are not min-is-white).
    // NotCopied: the page must be decoded and written with WritePage instead; Failed: the output
    // is no longer sound.
    enum class CopyResult { Copied, NotCopied, Failed };
    CopyResult CopyPage(const uint8_t* data, size_t size, int pageNumber);
    // Writes what is pending; false when any page or the final flush failed.
    bool Close();

private:
    TIFF* tiff_ = nullptr;
    bool failed_ = false;
    // The page being written.
    bool pageOpen_ = false;
    bool invertBits_ = false;
    int width_ = 0, bpp_ = 0, height_ = 0, nextRow_ = 0;
    std::vector<uint8_t> row_;
};

}  // namespace pelmora::image
