#include "bmp_codec.h"

#include <climits>
#include <cstring>
#include <vector>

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

int DpiFromPixelsPerMetre(int32_t ppm) {
  if (ppm <= 0) return 96;
  return static_cast<int>((static_cast<int64_t>(ppm) * 254 + 5000) / 10000);
}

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

struct Header {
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

bool DecodeBmp(const uint8_t* data, size_t size, Image& image) {
  image.Clear();
  if (!LooksLikeBmp(data, size) || size < kFileHeaderSize + 12) return false;
  const uint32_t offBits = U32(data + 10);
  const uint8_t* info = data + kFileHeaderSize;
  const uint32_t infoSize = U32(info);
  if (infoSize < 12 || infoSize > size - kFileHeaderSize) return false;

  Header h;
  int64_t rawHeight;
  size_t paletteEntrySize = 4;
  if (infoSize == 12) {
    h.width = U16(info + 4);
    rawHeight = U16(info + 6);
    h.bpp = U16(info + 10);
    paletteEntrySize = 3;
  } else {
    if (infoSize < 40) return false;
    h.width = I32(info + 4);
    rawHeight = I32(info + 8);
    h.bpp = U16(info + 14);
    h.compression = U32(info + 16);
    h.xppm = I32(info + 24);
    h.yppm = I32(info + 28);
    h.coloursUsed = U32(info + 32);
    h.coloursImportant = U32(info + 36);
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
      const size_t maskCount = h.compression == kAlphaBitFields ? 4 : 3;
      // Masks follow a 40-byte header and are part of the larger ones.
      const uint8_t* m = info + 40;
      if (static_cast<size_t>(m - data) + 4 * maskCount > size) return false;
      for (size_t i = 0; i < maskCount; ++i) h.masks[i] = U32(m + 4 * i);
      if (infoSize >= 56) h.masks[3] = U32(m + 12);
      h.hasMasks = true;
    }
  }
  if (h.width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return false;
  h.topDown = rawHeight < 0;
  h.height = static_cast<int32_t>(rawHeight < 0 ? -rawHeight : rawHeight);

  const bool rle = h.compression == kRle8 || h.compression == kRle4;
  if (rle && (h.topDown || (h.compression == kRle8 && h.bpp != 8) || (h.compression == kRle4 && h.bpp != 4)))
    return false;
  if (h.hasMasks && h.bpp != 16 && h.bpp != 32) return false;
  if (!rle && !h.hasMasks && h.compression != kRgb) return false;

  int outBpp;
  switch (h.bpp) {
    case 1: case 4: case 8: outBpp = h.bpp; break;
    case 16: case 24: outBpp = 24; break;
    case 32: outBpp = 32; break;
    default: return false;
  }

  // Palette: after the header, before the pixels.
  size_t paletteOffset = kFileHeaderSize + infoSize;
  if (h.hasMasks && infoSize == 40) paletteOffset += (h.compression == kAlphaBitFields ? 16 : 12);
  if (offBits < paletteOffset || offBits >= size) return false;

  if (!image.Allocate(h.width, h.height, outBpp)) return false;
  image.xDpi = DpiFromPixelsPerMetre(h.xppm);
  image.yDpi = DpiFromPixelsPerMetre(h.yppm);

  if (outBpp <= 8) {
    const size_t maxEntries = size_t{1} << h.bpp;
    size_t entries = h.coloursUsed ? h.coloursUsed : maxEntries;
    if (entries > maxEntries) entries = maxEntries;
    const size_t available = (offBits - paletteOffset) / paletteEntrySize;
    if (entries > available) entries = available;
    for (size_t i = 0; i < entries; ++i) {
      const uint8_t* e = data + paletteOffset + i * paletteEntrySize;
      image.Palette()[i] = Rgb{e[2], e[1], e[0]};
    }
    image.importantColours = h.coloursImportant <= maxEntries ? static_cast<int>(h.coloursImportant) : 0;
  }

  const uint8_t* pixels = data + offBits;
  const uint8_t* end = data + size;
  if (rle) {
    if (!DecodeRle(pixels, end, h.compression == kRle4, image, h.height)) {
      image.Clear();
      return false;
    }
    return true;
  }

  const uint64_t srcStride = ((static_cast<uint64_t>(h.width) * h.bpp + 31) / 32) * 4;
  if (srcStride * static_cast<uint64_t>(h.height) > static_cast<uint64_t>(end - pixels)) {
    image.Clear();
    return false;
  }

  uint32_t masks[4] = {h.masks[0], h.masks[1], h.masks[2], h.masks[3]};
  if (!h.hasMasks && h.bpp == 16) {
    masks[0] = 0x7c00;
    masks[1] = 0x03e0;
    masks[2] = 0x001f;
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]), alpha(masks[3]);
  bool anyAlpha = false;

  for (int32_t y = 0; y < h.height; ++y) {
    const uint8_t* src = pixels + srcStride * static_cast<uint64_t>(h.topDown ? y : h.height - 1 - y);
    uint8_t* dst = image.Row(y);
    if (h.bpp <= 8) {
      std::memcpy(dst, src, image.Stride());
    } else if (h.bpp == 24) {
      for (int32_t x = 0; x < h.width; ++x, src += 3, dst += 3) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
      }
    } else if (h.bpp == 16) {
      for (int32_t x = 0; x < h.width; ++x, src += 2, dst += 3) {
        const uint32_t v = U16(src);
        dst[0] = red.Get(v, 0);
        dst[1] = green.Get(v, 0);
        dst[2] = blue.Get(v, 0);
      }
    } else if (h.hasMasks) {
      for (int32_t x = 0; x < h.width; ++x, src += 4, dst += 4) {
        const uint32_t v = U32(src);
        dst[0] = red.Get(v, 0);
        dst[1] = green.Get(v, 0);
        dst[2] = blue.Get(v, 0);
        dst[3] = alpha.Get(v, 255);
      }
      anyAlpha = true;
    } else {
      for (int32_t x = 0; x < h.width; ++x, src += 4, dst += 4) {
        dst[0] = src[2];
        dst[1] = src[1];
        dst[2] = src[0];
        dst[3] = src[3];
        anyAlpha |= src[3] != 0;
      }
    }
  }
  // Plain 32-bit bitmaps mostly leave the fourth byte zero: that is no transparency.
  if (h.bpp == 32 && !anyAlpha)
    for (int32_t y = 0; y < h.height; ++y)
      for (int32_t x = 0; x < h.width; ++x) image.Row(y)[4 * x + 3] = 255;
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
  auto ppm = [](int dpi) { return static_cast<uint32_t>((static_cast<int64_t>(dpi > 0 ? dpi : 96) * 10000 + 127) / 254); };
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
  put32(38, ppm(image.xDpi));
  put32(42, ppm(image.yDpi));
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
