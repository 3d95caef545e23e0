#include "activex/capture/region_selector_win/selector_cursor.h"

#include <array>
#include <cstdint>

#include "activex/capture/region_selector/selector_cursor_shape.h"

namespace pelmora {

UniqueIcon MakeSelectorCursor() {
    // A monochrome cursor: the AND plane (1 keeps the screen) above the XOR plane (1 white), each
    // row 32 bits, the leftmost pixel in the highest bit.
    constexpr int32_t kSize = kSelectorCursorSize;
    constexpr int32_t kRowBytes = kSize / 8;
    std::array<uint8_t, 2 * kSize * kRowBytes> planes{};
    for (int32_t y = 0; y < kSize; ++y) {
        for (int32_t x = 0; x < kSize; ++x) {
            const CursorPixel pixel = SelectorCursorPixel(x, y);
            const uint8_t bit = static_cast<uint8_t>(0x80 >> (x % 8));
            if (pixel == CursorPixel::kTransparent) planes[y * kRowBytes + x / 8] |= bit;
            if (pixel == CursorPixel::kWhite) planes[(kSize + y) * kRowBytes + x / 8] |= bit;
        }
    }
    UniqueBitmap mask(CreateBitmap(kSize, 2 * kSize, 1, 1, planes.data()));
    if (!mask) return UniqueIcon();
    ICONINFO info{};
    info.fIcon = FALSE;
    info.xHotspot = kSelectorCursorHotX;
    info.yHotspot = kSelectorCursorHotY;
    info.hbmMask = mask.get();
    return UniqueIcon(CreateIconIndirect(&info));  // copies the planes: the mask goes with this scope
}

}  // namespace pelmora
