#pragma once
// Windows bitmap files, read and written by our own code.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

struct BmpLayout;

// Reads an uncompressed bitmap from its file a strip of rows at a time, so that a page is never
// held whole. The rows come from the top of the picture, or from the bottom when `upsideDown`
// (the picture as a vertical flip leaves it).
class BmpStripReader {
public:
    BmpStripReader();
    ~BmpStripReader();
    BmpStripReader(const BmpStripReader&) = delete;
    BmpStripReader& operator=(const BmpStripReader&) = delete;

    // Reads the headers. NotHandled for what DecodeBmpFile does not handle and for plain 32-bit
    // bitmaps, whose fourth byte is known to be alpha only after the last row: those are loaded
    // whole. The file must stay open while strips are read.
    BmpFileResult Open(File& file, bool upsideDown);
    int Width() const;
    int Height() const;
    size_t StoredRowBytes() const;
    int XDpi() const;  // the resolution a whole load gives the image
    // The next `rows` rows (fewer at the end) as an image with the depth, palette, important
    // colours and resolution a whole load gives. False after the last row, and when the file
    // cannot be read (Failed()).
    bool Next(int rows, Image& strip);
    bool Failed() const { return failed_; }

private:
    File* file_ = nullptr;
    std::unique_ptr<BmpLayout> layout_;
    bool upsideDown_ = false;
    int next_ = 0;
    bool failed_ = false;
    std::vector<uint8_t> buffer_;
};

bool EncodeBmp(const Image& image, File& file);

}  // namespace pelmora::image
