#include "converter/image/bmp_codec.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "converter/image/resolution.h"

namespace pelmora::image {

namespace {

constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
constexpr size_t kFileHeaderSize = 14;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}
int32_t I32(const uint8_t* p) { return static_cast<int32_t>(U32(p)); }

// One channel described by a bit mask, scaled to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    uint32_t max = 0;
    explicit Channel(uint32_t m) : mask(m) {
        if (!m) return;
        while (!((m >> shift) & 1)) ++shift;
        max = m >> shift;
    }
    uint8_t Get(uint32_t v, uint8_t absent) const {
        if (!max) return absent;
        return static_cast<uint8_t>(((v & mask) >> shift) * 255 / max);
    }
};

bool DecodeRle(const uint8_t* p, const uint8_t* end, bool four, Image& image, int height) {
    // RLE bitmaps are bottom-up; pixels never written stay index 0.
    int x = 0, y = 0;
    const int w = image.Width();
    auto put = [&](uint8_t index) {
        if (x < w && y < height) image.SetIndex(x, height - 1 - y, index);
        ++x;
    };
    while (p + 1 < end) {
        const uint8_t count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(four ? ((i & 1) ? (value & 0x0f) : (value >> 4)) : value);
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (p + 1 >= end) return false;
            x += p[0];
            y += p[1];
            p += 2;
        } else {
            const size_t bytes = four ? (value + 1) / 2 : value;
            const size_t padded = (bytes + 1) & ~size_t{1};
            if (static_cast<size_t>(end - p) < padded) return false;
            for (int i = 0; i < value; ++i) put(four ? ((i & 1) ? (p[i / 2] & 0x0f) : (p[i / 2] >> 4)) : p[i]);
            p += padded;
        }
        if (y >= height) return true;
    }
    return false;  // data ended without the end-of-bitmap mark
}

}  // namespace

bool LooksLikeBmp(const uint8_t* data, size_t size) { return size >= 2 && data[0] == 'B' && data[1] == 'M'; }

struct BmpHeader {
    int32_t width = 0;
    int32_t height = 0;  // absolute
    bool topDown = false;
    uint16_t bpp = 0;
    uint32_t compression = kRgb;
    uint32_t coloursUsed = 0;
    uint32_t coloursImportant = 0;
    int32_t xppm = 0, yppm = 0;
    uint32_t masks[4] = {0, 0, 0, 0};
    bool hasMasks = false;
};

// Everything before the pixels, checked against the whole file's size.
struct BmpLayout {
    BmpHeader header;
    uint32_t offBits = 0;
    bool rle = false;
    uint64_t srcStride = 0;
    int outBpp = 0;
    // What every image read from the file carries besides its pixels.
    std::vector<Rgb> palette;
    int importantColours = 0;
    int xDpi = 96, yDpi = 96;
};

namespace {

using Layout = BmpLayout;

// Reads the headers and the palette from the first `available` bytes of a file of `fileSize`
// bytes. Uncompressed pixel data must fit in the file, and the page must be one an image may hold.
bool ParseLayout(const uint8_t* data, size_t available, uint64_t fileSize, Layout& layout) {
    if (!LooksLikeBmp(data, available) || available < kFileHeaderSize + 12) return false;
    layout.offBits = U32(data + 10);
    const uint8_t* info = data + kFileHeaderSize;
    const uint32_t infoSize = U32(info);
    if (infoSize < 12 || infoSize > available - kFileHeaderSize) return false;

    BmpHeader& header = layout.header;
    int64_t rawHeight;
    size_t paletteEntrySize = 4;
    if (infoSize == 12) {
        header.width = U16(info + 4);
        rawHeight = U16(info + 6);
        header.bpp = U16(info + 10);
        paletteEntrySize = 3;
    } else {
        if (infoSize < 40) return false;
        header.width = I32(info + 4);
        rawHeight = I32(info + 8);
        header.bpp = U16(info + 14);
        header.compression = U32(info + 16);
        header.xppm = I32(info + 24);
        header.yppm = I32(info + 28);
        header.coloursUsed = U32(info + 32);
        header.coloursImportant = U32(info + 36);
        if (header.compression == kBitFields || header.compression == kAlphaBitFields) {
            const size_t maskCount = header.compression == kAlphaBitFields ? 4 : 3;
            // Masks follow a 40-byte header and are part of the larger ones.
            const uint8_t* m = info + 40;
            if (static_cast<size_t>(m - data) + 4 * maskCount > available) return false;
            for (size_t i = 0; i < maskCount; ++i) header.masks[i] = U32(m + 4 * i);
            if (infoSize >= 56) header.masks[3] = U32(m + 12);
            header.hasMasks = true;
        }
    }
    if (header.width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return false;
    header.topDown = rawHeight < 0;
    header.height = static_cast<int32_t>(rawHeight < 0 ? -rawHeight : rawHeight);

    layout.rle = header.compression == kRle8 || header.compression == kRle4;
    if (layout.rle && (header.topDown || (header.compression == kRle8 && header.bpp != 8) ||
                       (header.compression == kRle4 && header.bpp != 4)))
        return false;
    if (header.hasMasks && header.bpp != 16 && header.bpp != 32) return false;
    if (!layout.rle && !header.hasMasks && header.compression != kRgb) return false;

    switch (header.bpp) {
        case 1:
        case 4:
        case 8:
            layout.outBpp = header.bpp;
            break;
        case 16:
        case 24:
            layout.outBpp = 24;
            break;
        case 32:
            layout.outBpp = 32;
            break;
        default:
            return false;
    }

    size_t paletteOffset = kFileHeaderSize + infoSize;
    if (header.hasMasks && infoSize == 40) paletteOffset += (header.compression == kAlphaBitFields ? 16 : 12);
    if (layout.offBits < paletteOffset || layout.offBits >= fileSize) return false;
    layout.srcStride = ((static_cast<uint64_t>(header.width) * header.bpp + 31) / 32) * 4;
    if (!layout.rle && layout.srcStride * static_cast<uint64_t>(header.height) > fileSize - layout.offBits)
        return false;
    if (!Image::WithinLimits(header.width, header.height, layout.outBpp)) return false;

    if (layout.outBpp <= 8 && layout.offBits > available) return false;  // the palette must be at hand
    layout.xDpi = DpiFromPixelsPerMetre(header.xppm);
    layout.yDpi = DpiFromPixelsPerMetre(header.yppm);

    if (layout.outBpp <= 8) {
        const size_t maxEntries = size_t{1} << header.bpp;
        layout.palette.assign(maxEntries, Rgb{});
        size_t entries = header.coloursUsed ? header.coloursUsed : maxEntries;
        if (entries > maxEntries) entries = maxEntries;
        const size_t room = (layout.offBits - paletteOffset) / paletteEntrySize;
        if (entries > room) entries = room;
        for (size_t i = 0; i < entries; ++i) {
            const uint8_t* e = data + paletteOffset + i * paletteEntrySize;
            layout.palette[i] = Rgb{e[2], e[1], e[0]};
        }
        layout.importantColours = header.coloursImportant <= maxEntries ? static_cast<int>(header.coloursImportant) : 0;
    }

    if (!header.hasMasks && header.bpp == 16) {  // 5 bits each of red, green and blue
        header.masks[0] = 0x7c00;
        header.masks[1] = 0x03e0;
        header.masks[2] = 0x001f;
    }
    return true;
}

// An image of `height` rows with the file's width, depth, palette and resolution; its pixels are
// cleared only when asked.
bool AllocateFor(const Layout& layout, int height, bool zero, Image& image) {
    if (!image.Allocate(layout.header.width, height, layout.outBpp, zero)) return false;
    image.xDpi = layout.xDpi;
    image.yDpi = layout.yDpi;
    if (layout.outBpp <= 8) {
        image.Palette() = layout.palette;
        image.importantColours = layout.importantColours;
    }
    return true;
}

// The whole page: headers, palette and an image of its size. Bottom-up files store their rows as
// they come and let the image count from the other end.
bool ParseHeaders(const uint8_t* data, size_t available, uint64_t fileSize, Layout& layout, Image& image) {
    // Uncompressed pixels overwrite every byte: no need to clear the image first.
    if (!ParseLayout(data, available, fileSize, layout) ||
        !AllocateFor(layout, layout.header.height, /*zero=*/layout.rle, image))
        return false;
    if (!layout.rle && !layout.header.topDown) image.ReverseRows();
    return true;
}

// Blue, green, red to red, green, blue: of all the work on a true-colour page this pass touches every
// byte, so it moves two pixels at a time in one 64-bit word where the byte order allows.
void SwapRedAndBlue(const uint8_t* src, uint8_t* dst, int32_t width) {
    int64_t x = 0;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Each step reads and writes 8 bytes; the last 2 belong to the next pixel, which a later step
    // (or the loop below) writes again, so the loop stops while 8 bytes remain in the row.
    constexpr uint64_t kKept = 0xffff00ff0000ff00ull;  // green of both pixels, the next pixel's bytes
    constexpr uint64_t kDown = 0x00000000ff0000ffull;  // red into the first byte of each pixel
    constexpr uint64_t kUp = 0x0000ff0000ff0000ull;    // blue into the third
    for (; 3 * x + 8 <= 3 * static_cast<int64_t>(width); x += 2) {
        uint64_t v;
        std::memcpy(&v, src + 3 * x, sizeof v);
        v = (v & kKept) | ((v >> 16) & kDown) | ((v << 16) & kUp);
        std::memcpy(dst + 3 * x, &v, sizeof v);
    }
#endif
    for (; x < width; ++x) {
        const uint8_t b = src[3 * x], g = src[3 * x + 1], r = src[3 * x + 2];
        dst[3 * x] = r;
        dst[3 * x + 1] = g;
        dst[3 * x + 2] = b;
    }
}

// Converts one stored row into image row `y` (stored order). Returns whether any alpha byte
// was non-zero (plain 32-bit rows only).
bool ConvertRow(const Layout& layout, const uint8_t* src, uint8_t* dst, size_t dstBytes) {
    const BmpHeader& header = layout.header;
    bool anyAlpha = false;
    if (header.bpp <= 8) {
        std::memcpy(dst, src, dstBytes);
    } else if (header.bpp == 24) {
        SwapRedAndBlue(src, dst, header.width);
    } else if (header.bpp == 16 || header.hasMasks) {
        const Channel red(header.masks[0]), green(header.masks[1]), blue(header.masks[2]), alpha(header.masks[3]);
        const int step = header.bpp / 8;
        for (int32_t x = 0; x < header.width; ++x, src += step) {
            const uint32_t v = step == 2 ? U16(src) : U32(src);
            *dst++ = red.Get(v, 0);
            *dst++ = green.Get(v, 0);
            *dst++ = blue.Get(v, 0);
            if (step == 4) *dst++ = alpha.Get(v, 255);
        }
        anyAlpha = true;
    } else {
        for (int32_t x = 0; x < header.width; ++x, src += 4, dst += 4) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
            dst[3] = src[3];
            anyAlpha |= src[3] != 0;
        }
    }
    return anyAlpha;
}

// Plain 32-bit bitmaps mostly leave the fourth byte zero: that is no transparency.
void OpaqueIfNoAlpha(const Layout& layout, bool anyAlpha, Image& image) {
    if (layout.header.bpp != 32 || anyAlpha) return;
    for (int32_t y = 0; y < image.Height(); ++y)
        for (int32_t x = 0; x < image.Width(); ++x) image.Row(y)[4 * x + 3] = 255;
}

int StoredToImageRow(const Layout& layout, int32_t stored) {
    // Rows were laid out in stored order (see ReverseRows above) for bottom-up files too.
    return layout.header.topDown ? stored : layout.header.height - 1 - stored;
}

}  // namespace

bool DecodeBmp(const uint8_t* data, size_t size, Image& image) {
    image.Clear();
    Layout layout;
    if (!ParseHeaders(data, size, size, layout, image)) {
        image.Clear();
        return false;
    }
    if (layout.rle) {
        if (!DecodeRle(data + layout.offBits, data + size, layout.header.compression == kRle4, image,
                       layout.header.height)) {
            image.Clear();
            return false;
        }
        return true;
    }
    bool anyAlpha = false;
    const uint8_t* pixels = data + layout.offBits;
    for (int32_t s = 0; s < layout.header.height; ++s)
        anyAlpha |= ConvertRow(layout, pixels + layout.srcStride * static_cast<uint64_t>(s),
                               image.Row(StoredToImageRow(layout, s)), image.Stride());
    OpaqueIfNoAlpha(layout, anyAlpha, image);
    return true;
}

BmpFileResult DecodeBmpFile(File& file, Image& image) {
    image.Clear();
    const int64_t fileSize = file.Size();
    if (fileSize < 2 || !file.Seek(0, SEEK_SET)) return BmpFileResult::NotHandled;
    std::vector<uint8_t> prefix(static_cast<size_t>(std::min<int64_t>(fileSize, 64 * 1024)));
    if (file.Read(prefix.data(), prefix.size()) != prefix.size()) return BmpFileResult::NotHandled;
    if (!LooksLikeBmp(prefix.data(), prefix.size())) return BmpFileResult::NotHandled;
    Layout layout;
    if (!ParseHeaders(prefix.data(), prefix.size(), static_cast<uint64_t>(fileSize), layout, image) || layout.rle) {
        image.Clear();
        return BmpFileResult::NotHandled;  // the in-memory decoder decides
    }
    if (!file.Seek(layout.offBits, SEEK_SET)) {
        image.Clear();
        return BmpFileResult::Failed;
    }
    std::vector<uint8_t> row(static_cast<size_t>(layout.srcStride));
    bool anyAlpha = false;
    for (int32_t s = 0; s < layout.header.height; ++s) {
        if (file.Read(row.data(), row.size()) != row.size()) {
            image.Clear();
            return BmpFileResult::Failed;
        }
        anyAlpha |= ConvertRow(layout, row.data(), image.Row(StoredToImageRow(layout, s)), image.Stride());
    }
    OpaqueIfNoAlpha(layout, anyAlpha, image);
    return BmpFileResult::Decoded;
}

BmpStripReader::BmpStripReader() = default;
BmpStripReader::~BmpStripReader() = default;

BmpFileResult BmpStripReader::Open(File& file, bool upsideDown) {
    file_ = nullptr;
    layout_.reset();
    next_ = 0;
    failed_ = false;
    const int64_t fileSize = file.Size();
    if (fileSize < 2 || !file.Seek(0, SEEK_SET)) return BmpFileResult::NotHandled;
    std::vector<uint8_t> prefix(static_cast<size_t>(std::min<int64_t>(fileSize, 64 * 1024)));
    if (file.Read(prefix.data(), prefix.size()) != prefix.size()) return BmpFileResult::NotHandled;
    auto layout = std::make_unique<Layout>();
    if (!ParseLayout(prefix.data(), prefix.size(), static_cast<uint64_t>(fileSize), *layout) || layout->rle ||
        (layout->header.bpp == 32 && !layout->header.hasMasks))
        return BmpFileResult::NotHandled;
    layout_ = std::move(layout);
    file_ = &file;
    upsideDown_ = upsideDown;
    return BmpFileResult::Decoded;
}

int BmpStripReader::Width() const { return layout_ ? layout_->header.width : 0; }
int BmpStripReader::Height() const { return layout_ ? layout_->header.height : 0; }
size_t BmpStripReader::StoredRowBytes() const { return layout_ ? static_cast<size_t>(layout_->srcStride) : 0; }
int BmpStripReader::XDpi() const { return layout_ ? layout_->xDpi : 96; }

bool BmpStripReader::Next(int rows, Image& strip) {
    if (!layout_ || failed_ || next_ >= layout_->header.height || rows <= 0) return false;
    const Layout& layout = *layout_;
    const int count = std::min(rows, layout.header.height - next_);
    // Picture row p is stored row p in a top-down file and row height-1-p in a bottom-up one; the
    // rows handed out are the picture's from the top, or from the bottom when turned over. Either
    // way a strip is one run of stored rows, read with one call.
    const bool storedAscending = upsideDown_ != layout.header.topDown;
    const int64_t firstStored = storedAscending ? next_ : layout.header.height - next_ - count;
    buffer_.resize(static_cast<size_t>(layout.srcStride) * static_cast<size_t>(count));
    if (!file_->Seek(static_cast<int64_t>(layout.offBits + layout.srcStride * static_cast<uint64_t>(firstStored)),
                     SEEK_SET) ||
        file_->Read(buffer_.data(), buffer_.size()) != buffer_.size() ||
        !AllocateFor(layout, count, /*zero=*/false, strip)) {
        failed_ = true;
        strip.Clear();
        return false;
    }
    for (int i = 0; i < count; ++i) {
        const uint8_t* src =
            buffer_.data() + layout.srcStride * static_cast<uint64_t>(storedAscending ? i : count - 1 - i);
        ConvertRow(layout, src, strip.Row(i), strip.Stride());
    }
    next_ += count;
    return true;
}

bool EncodeBmp(const Image& image, File& file) {
    if (!image.IsValid()) return false;
    const int bpp = image.Bpp();
    const uint32_t paletteEntries = bpp <= 8 ? (1u << bpp) : 0;
    const uint64_t stride = ((static_cast<uint64_t>(image.Width()) * bpp + 31) / 32) * 4;
    const uint64_t pixelBytes = stride * static_cast<uint64_t>(image.Height());
    const uint64_t offBits = kFileHeaderSize + 40 + 4ull * paletteEntries;
    const uint64_t fileSize = offBits + pixelBytes;
    if (fileSize > UINT32_MAX) return false;

    uint8_t header[kFileHeaderSize + 40] = {};
    auto put16 = [&](size_t at, uint32_t v) {
        header[at] = static_cast<uint8_t>(v);
        header[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) header[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, static_cast<uint32_t>(fileSize));
    put32(10, static_cast<uint32_t>(offBits));
    put32(14, 40);
    put32(18, static_cast<uint32_t>(image.Width()));
    put32(22, static_cast<uint32_t>(image.Height()));
    put16(26, 1);
    put16(28, static_cast<uint32_t>(bpp));
    put32(30, kRgb);
    put32(34, static_cast<uint32_t>(pixelBytes));
    put32(38, PixelsPerMetre(image.xDpi));
    put32(42, PixelsPerMetre(image.yDpi));
    put32(46, paletteEntries);
    put32(50, image.importantColours > 0 ? static_cast<uint32_t>(image.importantColours) : 0);
    if (!file.Write(header, sizeof header)) return false;

    for (uint32_t i = 0; i < paletteEntries; ++i) {
        const Rgb c = image.Palette()[i];
        const uint8_t entry[4] = {c.b, c.g, c.r, 0};
        if (!file.Write(entry, 4)) return false;
    }

    std::vector<uint8_t> row(static_cast<size_t>(stride), 0);
    for (int y = image.Height() - 1; y >= 0; --y) {
        const uint8_t* src = image.Row(y);
        if (bpp <= 8) {
            std::memcpy(row.data(), src, image.Stride());
        } else {
            const int step = bpp / 8;
            uint8_t* dst = row.data();
            for (int x = 0; x < image.Width(); ++x, src += step, dst += step) {
                dst[0] = src[2];
                dst[1] = src[1];
                dst[2] = src[0];
                if (step == 4) dst[3] = src[3];
            }
        }
        if (!file.Write(row.data(), row.size())) return false;
    }
    return true;
}

}  // namespace pelmora::image
