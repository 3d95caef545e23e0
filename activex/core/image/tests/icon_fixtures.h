#pragma once
// Icon and cursor files built byte by byte for the header tests.
#include <cstdint>
#include <vector>

namespace pelmora::test {

inline void PutLe16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
inline void PutLe32(std::vector<uint8_t>& out, uint32_t value) {
    PutLe16(out, value & 0xFFFF);
    PutLe16(out, value >> 16);
}

// A bitmap entry: info header (height doubled for the mask), colour table, colour rows, mask rows.
inline std::vector<uint8_t> BitmapEntry(int32_t width, int32_t height, uint16_t bitCount,
                                        const std::vector<uint8_t>& colourTable, const std::vector<uint8_t>& rows,
                                        const std::vector<uint8_t>& mask, uint32_t usedColours = 0) {
    std::vector<uint8_t> out;
    PutLe32(out, 40);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height * 2));
    PutLe16(out, 1);
    PutLe16(out, bitCount);
    for (int i = 0; i < 4; ++i) PutLe32(out, 0);  // compression, image size, resolutions
    PutLe32(out, usedColours);
    PutLe32(out, 0);
    out.insert(out.end(), colourTable.begin(), colourTable.end());
    out.insert(out.end(), rows.begin(), rows.end());
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

inline std::vector<uint8_t> PngEntry() {
    return {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
}

// The directory (type 1 icon, 2 cursor) followed by the entries' data in order.
inline std::vector<uint8_t> IconFile(uint16_t type, const std::vector<std::vector<uint8_t>>& entries) {
    std::vector<uint8_t> out;
    PutLe16(out, 0);
    PutLe16(out, type);
    PutLe16(out, static_cast<uint32_t>(entries.size()));
    uint32_t offset = static_cast<uint32_t>(6 + 16 * entries.size());
    for (const auto& entry : entries) {
        for (int i = 0; i < 8; ++i) out.push_back(0);  // size, colours, planes, bit count (unused)
        PutLe32(out, static_cast<uint32_t>(entry.size()));
        PutLe32(out, offset);
        offset += static_cast<uint32_t>(entry.size());
    }
    for (const auto& entry : entries) out.insert(out.end(), entry.begin(), entry.end());
    return out;
}

// Rows of `bytesPerRow` bytes, each filled with `value`.
inline std::vector<uint8_t> Rows(int count, int bytesPerRow, uint8_t value) {
    return std::vector<uint8_t>(static_cast<size_t>(count) * static_cast<size_t>(bytesPerRow), value);
}

// How a 32-bit BMP file lays out its headers: the info header's size, the compression (0 plain
// pixels, 3 colour masks, 6 colour and alpha masks), the colour masks (red, green, blue, alpha:
// inside an info header of 56 bytes or more, after a 40-byte one), and a gap of unused bytes
// before the pixels, which the file header's pixel offset steps over.
struct Bmp32Layout {
    uint32_t infoSize = 40;
    uint32_t compression = 0;
    std::vector<uint32_t> masks;
    uint32_t gap = 0;
};

// A 32-bit BMP file in the given layout: `pixels` are the stored rows, bottom-up.
inline std::vector<uint8_t> Bmp32File(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                                      const Bmp32Layout& layout) {
    const bool masksInHeader = layout.infoSize >= 56;
    const uint32_t masksAfter = masksInHeader ? 0 : static_cast<uint32_t>(layout.masks.size() * 4);
    const uint32_t pixelOffset = 14 + layout.infoSize + masksAfter + layout.gap;
    std::vector<uint8_t> out{'B', 'M'};
    PutLe32(out, static_cast<uint32_t>(pixelOffset + pixels.size()));
    PutLe32(out, 0);
    PutLe32(out, pixelOffset);
    PutLe32(out, layout.infoSize);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    PutLe16(out, 1);
    PutLe16(out, 32);
    PutLe32(out, layout.compression);
    PutLe32(out, static_cast<uint32_t>(pixels.size()));
    for (int i = 0; i < 4; ++i) PutLe32(out, 0);  // resolutions, colour counts
    if (masksInHeader) {
        for (const uint32_t mask : layout.masks) PutLe32(out, mask);
        while (out.size() < 14 + layout.infoSize) out.push_back(0);
    } else {
        while (out.size() < 14 + layout.infoSize) out.push_back(0);
        for (const uint32_t mask : layout.masks) PutLe32(out, mask);
    }
    out.resize(pixelOffset, 0xEE);  // the gap holds bytes that must not be read as pixels
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A 32-bit BMP file of width x height pixels, all set to the given bytes.
inline std::vector<uint8_t> Bmp32(int32_t width, int32_t height, const std::vector<uint8_t>& pixels,
                                  uint16_t bitCount = 32, uint16_t planes = 1, uint32_t infoSize = 40) {
    std::vector<uint8_t> out{'B', 'M'};
    PutLe32(out, static_cast<uint32_t>(14 + infoSize + pixels.size()));
    PutLe32(out, 0);
    PutLe32(out, 14 + infoSize);
    PutLe32(out, infoSize);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    PutLe16(out, planes);
    PutLe16(out, bitCount);
    while (out.size() < 14 + infoSize) out.push_back(0);
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace pelmora::test
