#pragma once
// Resolution as BMP and PNG files store it, in pixels per metre; images keep dots per inch.
#include <cstdint>

namespace pelmora::image {

// A resolution the file does not state (0 or less) reads as 96 dpi.
inline int DpiFromPixelsPerMetre(int64_t ppm) {
    if (ppm <= 0) return 96;
    return static_cast<int>((ppm * 254 + 5000) / 10000);
}

inline uint32_t PixelsPerMetre(int dpi) {
    return static_cast<uint32_t>((static_cast<int64_t>(dpi > 0 ? dpi : 96) * 10000 + 127) / 254);
}

}  // namespace pelmora::image
