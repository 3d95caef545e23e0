#pragma once
// Header checks of the picture files the image holder reads itself (icon and cursor files, and
// 32-bit BMP files with alpha) before any memory is sized from them. All sums are formed in 64
// bits and compared with the bytes that are really there, so no field can make a reader step
// outside the data or allocate by a size the data does not back.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelmora {

struct ByteSpan {
    const uint8_t* data = nullptr;
    size_t size = 0;
};

// Little-endian fields; none when the field does not lie wholly inside the bytes.
std::optional<uint16_t> ReadLe16(ByteSpan bytes, uint64_t offset);
std::optional<uint32_t> ReadLe32(ByteSpan bytes, uint64_t offset);

// True when the bytes from `offset` on begin with the eight-byte PNG signature.
bool StartsWithPngSignature(ByteSpan bytes, uint64_t offset);

struct IconDirectoryEntry {
    uint32_t byteCount = 0;
    uint32_t imageOffset = 0;
    bool isPng = false;
};

struct IconDirectory {
    uint16_t type = 0;  // 1 icon, 2 cursor
    std::vector<IconDirectoryEntry> entries;
};

// The icon and cursor directory test: type 1 or 2, at least one entry, every record inside the
// bytes, every entry's data inside the bytes and either a PNG or a bitmap header (size at least
// 40, width and height at least 1, bit count 1, 2, 4, 8, 16, 24 or 32). None when any entry fails.
std::optional<IconDirectory> ReadIconDirectory(ByteSpan bytes);

// One icon or cursor bitmap entry decoded into 32-bit pixels (blue, green, red, alpha), rows
// bottom-up as stored. `pixelFormat` is the GDI+ format the entry's own depth stands for.
struct DecodedIconEntry {
    int32_t width = 0;
    int32_t height = 0;
    int32_t pixelFormat = 0;
    std::vector<uint8_t> pixels;  // width x 4 bytes a row, height rows
};

// Decodes the bitmap entry (not PNG) of the directory. The colour table, the colour image and
// the mask must all lie inside the entry's own bytes (its image offset and byte count); an
// unsupported bit count, a colour count above 256 or a picture larger than kMaxIconEntryPixels
// gives none. Mask bit 0 makes a pixel opaque; 32-bit entries keep their own alpha.
std::optional<DecodedIconEntry> DecodeIconBitmapEntry(ByteSpan file, const IconDirectoryEntry& entry);

// Largest icon entry decoded, in pixels (a 4096 x 4096 picture); larger ones are refused.
constexpr uint64_t kMaxIconEntryPixels = 4096ull * 4096ull;

// A BMP file that the alpha loader takes: "BM", one plane, 32 bits per pixel stored as they are
// (no compression, so no colour masks: blue, green, red, alpha), width and height (bottom-up) at
// least 1, an info header of at least 40 bytes, pixels starting where the file header says and
// not inside the info header, and every pixel inside the bytes. Files with colour masks (the
// channels in another order or of other widths) are the platform decoder's.
struct AlphaBmpLayout {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t infoHeaderSize = 0;
    uint64_t pixelOffset = 0;  // the file header's offset of the pixels
    uint64_t stride = 0;       // width x 4
};
std::optional<AlphaBmpLayout> ReadAlphaBmpLayout(ByteSpan bytes);

// The picture size a PNG, GIF, BMP, JPEG or TIFF file declares in its header (the GIF's logical
// screen; a BMP's fields where the length of its info header puts them, the height without its
// sign; a JPEG's first frame header; a TIFF's first directory), for a check before the platform's
// decoder sizes memory from it. None for other files, a header cut short, or a BMP info header of a
// length other than 12, 16 to 64, 108 or 124 bytes.
struct DeclaredSize {
    uint32_t width = 0;
    uint32_t height = 0;
};
std::optional<DeclaredSize> DeclaredPictureSize(ByteSpan bytes);

// True when the holder refuses the file before the platform's decoder sizes memory from its
// header: the declared size is larger than the copy limit (kMaxClonePixels), or the file is a BMP
// whose size cannot be read.
bool FailsDeclaredSizeCheck(ByteSpan bytes);

}  // namespace pelmora
