/*
 * Reads picture headers straight from the file's bytes, without a decoder: icon directories and
 * their bitmap entries, the size a picture declares, and the layout of 32-bit BMPs. Reads at
 * offsets taken from the file are preceded by the range test in Inside, and a field that does not
 * fit gives no result instead of a default. ReadIconDirectory supplies the entries that
 * DecodeIconBitmapEntry turns into four-byte pixels. DeclaredPictureSize picks a parser by the
 * leading bytes, and FailsDeclaredSizeCheck compares its answer with the pixel limit.
 */
#include "activex/core/image/image_headers.h"

#include <array>
#include <cstring>

#include "activex/core/image/image_maths.h"
#include "activex/core/image/pixel_formats.h"

namespace pelmora {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
constexpr uint64_t kIconDirectoryHeader = 6;
constexpr uint64_t kIconDirectoryRecord = 16;
constexpr uint32_t kBitmapInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 1.x: 16-bit width, height, planes and bit count
constexpr uint32_t kUncompressed = 0;     // BI_RGB: the pixels as they are, no colour masks

// The length is compared with what is left after the offset, because offset + length could wrap.
// The first test must come first: it keeps the subtraction from going below 0. With 10 bytes,
// offset 8 and length 4 fail, as only 2 are left.
bool Inside(ByteSpan bytes, uint64_t offset, uint64_t length) {
    return offset <= bytes.size && length <= bytes.size - offset;
}

bool IsIconBitCount(uint16_t bitCount) {
    switch (bitCount) {
        case 1:
        case 2:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

// The entry's own bytes: reads of a bitmap entry stay inside them.
ByteSpan EntryBytes(ByteSpan file, const IconDirectoryEntry& entry) {
    // An empty span makes each later read answer none, so the decoder needs no separate test for a
    // bad entry.
    if (!Inside(file, entry.imageOffset, entry.byteCount)) return {};
    return {file.data + entry.imageOffset, entry.byteCount};
}

int32_t IndexedFormat(uint16_t bitCount) {
    switch (bitCount) {
        case 1:
            return gdip_format::k1bppIndexed;
        case 8:
            return gdip_format::k8bppIndexed;
        default:  // 2 bits are reported as 4 bits
            return gdip_format::k4bppIndexed;
    }
}

}  // namespace

std::optional<uint16_t> ReadLe16(ByteSpan bytes, uint64_t offset) {
    if (!Inside(bytes, offset, 2)) return std::nullopt;
    const uint8_t* p = bytes.data + offset;
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

std::optional<uint32_t> ReadLe32(ByteSpan bytes, uint64_t offset) {
    if (!Inside(bytes, offset, 4)) return std::nullopt;
    const uint8_t* p = bytes.data + offset;
    // Each byte is widened before its shift; a plain int shifted by 24 could run into the sign
    // bit.
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

bool StartsWithPngSignature(ByteSpan bytes, uint64_t offset) {
    return Inside(bytes, offset, sizeof kPngSignature) &&
           std::memcmp(bytes.data + offset, kPngSignature, sizeof kPngSignature) == 0;
}

// Accepts icons (type 1) and cursors (type 2). It is all or nothing: one entry that fails a check
// rejects the whole directory, so a result holds every record of the file in file order.
std::optional<IconDirectory> ReadIconDirectory(ByteSpan bytes) {
    const auto type = ReadLe16(bytes, 2);
    const auto count = ReadLe16(bytes, 4);
    if (!type || !count || (*type != 1 && *type != 2) || *count == 0) return std::nullopt;
    // With the whole table known to be inside the file, the two record reads in the loop can be
    // dereferenced without a test. Two entries need 6 + 16 x 2 = 38 bytes.
    if (kIconDirectoryHeader + kIconDirectoryRecord * *count > bytes.size) return std::nullopt;
    IconDirectory directory;
    directory.type = *type;
    for (uint64_t i = 0; i < *count; ++i) {
        const uint64_t record = kIconDirectoryHeader + kIconDirectoryRecord * i;
        IconDirectoryEntry entry;
        entry.byteCount = *ReadLe32(bytes, record + 8);
        entry.imageOffset = *ReadLe32(bytes, record + 12);
        if (entry.byteCount < 1 || entry.imageOffset < 1) return std::nullopt;
        if (!Inside(bytes, entry.imageOffset, entry.byteCount)) return std::nullopt;
        entry.isPng = StartsWithPngSignature(bytes, entry.imageOffset);
        if (!entry.isPng) {
            // These reads are checked against the end of the file; DecodeIconBitmapEntry repeats
            // them against the entry's own bytes.
            const auto headerSize = ReadLe32(bytes, uint64_t{entry.imageOffset});
            const auto width = ReadLe32(bytes, uint64_t{entry.imageOffset} + 4);
            const auto height = ReadLe32(bytes, uint64_t{entry.imageOffset} + 8);
            const auto bitCount = ReadLe16(bytes, uint64_t{entry.imageOffset} + 14);
            if (!headerSize || !width || !height || !bitCount) return std::nullopt;
            // The height is still the stored one, covering colour image and mask together. A
            // stored height of 1 passes here but halves to 0 in the decoder, which then gives
            // none.
            if (*headerSize < kBitmapInfoHeaderSize || static_cast<int32_t>(*width) < 1 ||
                static_cast<int32_t>(*height) < 1 || !IsIconBitCount(*bitCount))
                return std::nullopt;
        }
        directory.entries.push_back(entry);
    }
    return directory;
}

// Turns a bitmap entry of any accepted bit count into four bytes per pixel, in the order blue,
// green, red, alpha. Rows stay in the order of the file. PNG entries are not for this method;
// callers skip them by isPng.
std::optional<DecodedIconEntry> DecodeIconBitmapEntry(ByteSpan file, const IconDirectoryEntry& entry) {
    const ByteSpan data = EntryBytes(file, entry);
    const auto headerSize = ReadLe32(data, 0);
    const auto rawWidth = ReadLe32(data, 4);
    const auto rawHeight = ReadLe32(data, 8);
    const auto bitCount = ReadLe16(data, 14);
    // This is the furthest header field read, so an entry needs at least 36 bytes even when it has
    // no colour table.
    const auto usedColours = ReadLe32(data, 32);
    if (!headerSize || !rawWidth || !rawHeight || !bitCount || !usedColours) return std::nullopt;
    if (*headerSize < kBitmapInfoHeaderSize || !IsIconBitCount(*bitCount)) return std::nullopt;
    const int32_t width = static_cast<int32_t>(*rawWidth);
    const int32_t height = static_cast<int32_t>(*rawHeight) / 2;  // the colour image and the mask
    if (width < 1 || height < 1) return std::nullopt;
    // The limit is applied before the pixel buffer is sized, so header values alone cannot ask for
    // a huge allocation.
    if (static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > kMaxIconEntryPixels) return std::nullopt;

    // The header's own length leads to what follows it, so a header longer than 40 bytes is
    // stepped over whole.
    uint64_t position = *headerSize;
    const bool indexed = *bitCount <= 8;
    // All 256 entries exist whatever the file's count, so even an 8-bit index of 255 stays inside
    // the table.
    std::array<uint8_t, 256 * 4> colours{};  // entries past the file's count read as 0
    if (indexed) {
        // A count of 0 means a full table for the bit count: 4 bits give 16 colours, or 64 bytes.
        // A larger count than the bits can address is still accepted up to 256, and the pixels
        // start after all of it.
        const uint64_t count = *usedColours ? uint64_t{*usedColours} : (uint64_t{1} << *bitCount);
        if (count > 256 || !Inside(data, position, count * 4)) return std::nullopt;
        std::memcpy(colours.data(), data.data + position, static_cast<size_t>(count * 4));
        position += count * 4;
    }
    const uint64_t stride = ScanLineBytes(*bitCount, static_cast<uint64_t>(width));
    const uint64_t maskStride = ScanLineBytes(1, static_cast<uint64_t>(width));
    const uint64_t imageBytes = stride * static_cast<uint64_t>(height);
    if (!Inside(data, position, imageBytes)) return std::nullopt;
    // A 32-bit entry brings its own alpha, so its mask is neither required nor read.
    const bool masked = *bitCount < 32;
    if (masked && !Inside(data, position + imageBytes, maskStride * static_cast<uint64_t>(height))) return std::nullopt;

    DecodedIconEntry decoded;
    decoded.width = width;
    decoded.height = height;
    // The zero fill matters for 16 and 24 bits, which write only three bytes: their alpha stays 0
    // unless the mask makes the pixel opaque.
    decoded.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = data.data + position + stride * static_cast<uint64_t>(y);
        uint8_t* target = decoded.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* pixel = target + static_cast<size_t>(x) * 4;
            if (indexed) {
                // Pixels are packed from the high bits down, and 1, 2, 4 and 8 bits never straddle
                // a byte. At 4 bits, x = 3 starts at bit 12: byte 1, shift 8 - 4 - 4 = 0, the low
                // half. x = 2 starts at bit 8 and takes the high half with shift 4.
                const uint64_t bit = static_cast<uint64_t>(x) * *bitCount;
                const unsigned shift = 8 - *bitCount - static_cast<unsigned>(bit % 8);
                const unsigned index = (row[bit / 8] >> shift) & ((1u << *bitCount) - 1);
                std::memcpy(pixel, colours.data() + index * 4, 4);
            } else if (*bitCount == 16) {
                // Blue sits in bits 0-4, green in 5-9 and red in 10-14, so 0x7C00 is full red.
                const unsigned value = row[x * 2] | (row[x * 2 + 1] << 8);
                pixel[0] = WidenFiveBits(value);
                pixel[1] = WidenFiveBits(value >> 5);
                pixel[2] = WidenFiveBits(value >> 10);
            } else if (*bitCount == 24) {
                std::memcpy(pixel, row + static_cast<size_t>(x) * 3, 3);
            } else {
                std::memcpy(pixel, row + static_cast<size_t>(x) * 4, 4);
            }
        }
        if (masked) {
            const uint8_t* mask = data.data + position + imageBytes + maskStride * static_cast<uint64_t>(y);
            for (int32_t x = 0; x < width; ++x) {
                // A clear mask bit marks an opaque pixel; a set one leaves alpha as the colour
                // step wrote it. The leftmost pixel is the top bit: x = 10 is in byte 1 at shift
                // 5.
                if (((mask[x / 8] >> (7 - x % 8)) & 1) == 0) target[static_cast<size_t>(x) * 4 + 3] = 255;
            }
        }
    }
    // The format reported is that of the stored entry, while the pixels returned are four bytes
    // each in every case.
    switch (*bitCount) {
        case 16:
            decoded.pixelFormat = gdip_format::k16bppRgb555;
            break;
        case 24:
            decoded.pixelFormat = gdip_format::k24bppRgb;
            break;
        case 32:
            decoded.pixelFormat = gdip_format::k32bppArgb;
            break;
        default:
            decoded.pixelFormat = IndexedFormat(*bitCount);
    }
    return decoded;
}

namespace {

// The first byte is the high one: 01 2C is 300.
uint32_t BigEndian16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }

// The first frame header (SOF0-SOF15 but DHT, JPG and DAC) of a JPEG: height then width.
std::optional<DeclaredSize> JpegSize(ByteSpan bytes) {
    uint64_t at = 2;  // after SOI
    // Each round needs a marker and its length, four bytes; running out of them before a frame
    // header means no size.
    while (Inside(bytes, at, 4)) {
        const uint8_t* p = bytes.data + at;
        if (p[0] != 0xFF) return std::nullopt;
        const uint8_t marker = p[1];
        if (marker == 0xFF) {  // fill byte
            // Moving on by one byte lets the last FF of a run pair with the marker code, so FF FF
            // C0 is read as C0.
            ++at;
            continue;
        }
        const uint64_t length = BigEndian16(p + 2);
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // The size follows the marker (2 bytes), the length (2) and the sample precision (1),
            // hence the 5.
            if (!Inside(bytes, at + 5, 4)) return std::nullopt;
            return DeclaredSize{BigEndian16(p + 7), BigEndian16(p + 5)};
        }
        // The length counts its own two bytes but not the marker. A segment at 2 with length 16
        // therefore leads to 2 + 2 + 16 = 20, and a length below 2 cannot be right.
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

// ImageWidth (256) and ImageLength (257) of a TIFF's first directory, either byte order.
std::optional<DeclaredSize> TiffSize(ByteSpan bytes) {
    // The caller has matched the 8-byte start of the file, so the first byte can be read without a
    // test.
    const bool little = bytes.data[0] == 'I';
    const auto read16 = [&](uint64_t at) -> std::optional<uint32_t> {
        if (!Inside(bytes, at, 2)) return std::nullopt;
        const uint8_t* p = bytes.data + at;
        return little ? uint32_t{p[0]} | (uint32_t{p[1]} << 8) : BigEndian16(p);
    };
    // Built from two 16-bit halves, of which the high one comes second in little-endian files: 2C
    // 01 00 00 has the low half 0x012C and the high half 0, giving 300.
    const auto read32 = [&](uint64_t at) -> std::optional<uint32_t> {
        const auto high = read16(at + (little ? 2 : 0));
        const auto low = read16(at + (little ? 0 : 2));
        if (!high || !low) return std::nullopt;
        return (*high << 16) | *low;
    };
    const auto directory = read32(4);
    // The directory may stand anywhere in the file; an offset past the end makes this read fail
    // and ends the search.
    const auto count = directory ? read16(*directory) : std::nullopt;
    if (!count) return std::nullopt;
    std::optional<uint32_t> width, height;
    for (uint32_t i = 0; i < *count; ++i) {
        // Two bytes of count come before the 12-byte entries, so with the directory at 8, entry 1
        // starts at 8 + 2 + 12 = 22.
        const uint64_t entry = uint64_t{*directory} + 2 + 12 * uint64_t{i};
        const auto tag = read16(entry);
        const auto type = read16(entry + 2);
        if (!tag || !type) return std::nullopt;
        // The loop does not stop once both sizes are known. A repeated tag therefore takes its
        // last value, and a table cut short gives none even when both were found.
        if (*tag != 256 && *tag != 257) continue;
        // SHORT (3) values sit in the first half of the value field, LONG (4) fill it.
        const auto value = *type == 3 ? read16(entry + 8) : read32(entry + 8);
        if (!value) return std::nullopt;
        (*tag == 256 ? width : height) = *value;
    }
    if (!width || !height) return std::nullopt;
    return DeclaredSize{*width, *height};
}

// Width and height as 16-bit values, one after the other from `offset`.
std::optional<DeclaredSize> Le16Size(ByteSpan bytes, uint64_t offset) {
    const auto width = ReadLe16(bytes, offset);
    const auto height = ReadLe16(bytes, offset + 2);
    if (!width || !height) return std::nullopt;
    return DeclaredSize{*width, *height};
}

bool IsBmp(ByteSpan bytes) { return bytes.size >= 2 && bytes.data[0] == 'B' && bytes.data[1] == 'M'; }

// A BMP's size by the length of its info header (at 14, after the file header), which says where
// the fields are: the 12-byte OS/2 1.x header holds width and height as 16-bit values without a
// sign; the OS/2 2.x headers (16 to 64 bytes, the Windows ones of 40, 52 and 56 bytes among them)
// and the Windows ones of 108 and 124 bytes hold them as 32-bit values at the same place, the
// height negative for rows stored top-down. Any other length places them nowhere known: none.
std::optional<DeclaredSize> BmpSize(ByteSpan bytes) {
    const auto infoHeaderSize = ReadLe32(bytes, 14);
    if (!infoHeaderSize) return std::nullopt;
    // 18 is the 14-byte file header plus the 4-byte length field just read.
    if (*infoHeaderSize == kCoreHeaderSize) return Le16Size(bytes, 18);
    const bool known32BitFields =
        (*infoHeaderSize >= 16 && *infoHeaderSize <= 64) || *infoHeaderSize == 108 || *infoHeaderSize == 124;
    if (!known32BitFields) return std::nullopt;
    const auto width = ReadLe32(bytes, 18);
    const auto height = ReadLe32(bytes, 22);
    if (!width || !height) return std::nullopt;
    const int32_t signedHeight = static_cast<int32_t>(*height);
    // Negating in unsigned arithmetic also works for the lowest value, which has no positive
    // int32_t: -100 gives 100 rows and 0x80000000 gives 2147483648.
    const uint32_t rows = signedHeight < 0 ? 0u - static_cast<uint32_t>(signedHeight) : *height;
    return DeclaredSize{*width, rows};
}

}  // namespace

// Goes by the leading bytes alone. The first signature that matches decides: if its parser finds
// no size, no other format is tried. None thus means either an unknown format or a known one whose
// size could not be read, and the caller has to tell these apart.
std::optional<DeclaredSize> DeclaredPictureSize(ByteSpan bytes) {
    if (bytes.size >= 3 && bytes.data[0] == 0xFF && bytes.data[1] == 0xD8 && bytes.data[2] == 0xFF)
        return JpegSize(bytes);
    // Eight bytes cover the byte-order mark, the number 42 in that order and the offset of the
    // first directory, which TiffSize reads next.
    if (bytes.size >= 8 &&
        ((bytes.data[0] == 'I' && bytes.data[1] == 'I' && bytes.data[2] == 42 && bytes.data[3] == 0) ||
         (bytes.data[0] == 'M' && bytes.data[1] == 'M' && bytes.data[2] == 0 && bytes.data[3] == 42)))
        return TiffSize(bytes);
    if (StartsWithPngSignature(bytes, 0)) {
        // IHDR first: width and height big-endian at 16 and 20.
        if (!Inside(bytes, 16, 8)) return std::nullopt;
        const uint8_t* p = bytes.data + 16;
        const auto bigEndian = [](const uint8_t* q) {
            return (uint32_t{q[0]} << 24) | (uint32_t{q[1]} << 16) | (uint32_t{q[2]} << 8) | q[3];
        };
        return DeclaredSize{bigEndian(p), bigEndian(p + 4)};
    }
    if (bytes.size >= 6 && (std::memcmp(bytes.data, "GIF87a", 6) == 0 || std::memcmp(bytes.data, "GIF89a", 6) == 0))
        return Le16Size(bytes, 6);
    if (IsBmp(bytes)) return BmpSize(bytes);
    return std::nullopt;
}

// True means the picture is to be refused. Contents of an unknown format pass, as does a known one
// other than BMP whose size cannot be read.
bool FailsDeclaredSizeCheck(ByteSpan bytes) {
    const auto size = DeclaredPictureSize(bytes);
    // A BMP whose size cannot be read is not handed to a decoder that may read it another way.
    if (!size) return IsBmp(bytes);
    // Widening before the product matters: 65536 x 65536 would be 0 in 32 bits and slip under the
    // limit.
    return uint64_t{size->width} * uint64_t{size->height} > kMaxClonePixels;
}

// Describes only uncompressed 32-bit BMPs with rows stored bottom-up; anything else gives none. It
// copies no pixels: the layout holds offsets into the caller's bytes and is of use only with them.
std::optional<AlphaBmpLayout> ReadAlphaBmpLayout(ByteSpan bytes) {
    if (!IsBmp(bytes)) return std::nullopt;
    const auto planes = ReadLe16(bytes, 26);
    const auto bitCount = ReadLe16(bytes, 28);
    const auto width = ReadLe32(bytes, 18);
    const auto height = ReadLe32(bytes, 22);
    const auto infoHeaderSize = ReadLe32(bytes, 14);
    const auto compression = ReadLe32(bytes, 30);
    const auto pixelOffset = ReadLe32(bytes, 10);
    if (!planes || !bitCount || !width || !height || !infoHeaderSize || !compression || !pixelOffset)
        return std::nullopt;
    if (*planes != 1 || *bitCount != 32 || *compression != kUncompressed) return std::nullopt;
    AlphaBmpLayout layout;
    layout.width = static_cast<int32_t>(*width);
    layout.height = static_cast<int32_t>(*height);  // negative: top-down, left to the general decoder
    // The casts made values of 0x80000000 and above negative, so this drops them along with 0
    // before the unsigned originals are used for the row length and total below.
    if (layout.width < 1 || layout.height < 1 || *infoHeaderSize < kBitmapInfoHeaderSize) return std::nullopt;
    layout.infoHeaderSize = *infoHeaderSize;
    // A colour table or a gap may stand between the info header and the pixels.
    if (*pixelOffset < 14 + uint64_t{*infoHeaderSize}) return std::nullopt;
    layout.pixelOffset = *pixelOffset;
    // Four-byte pixels fill whole 32-bit units, so rows have no padding: 10 pixels take 40 bytes.
    layout.stride = uint64_t{*width} * 4;
    // Once this holds, a caller can read width x height four-byte pixels in one run from
    // pixelOffset.
    if (!Inside(bytes, layout.pixelOffset, layout.stride * *height)) return std::nullopt;
    return layout;
}

}  // namespace pelmora
