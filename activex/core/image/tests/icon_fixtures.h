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
