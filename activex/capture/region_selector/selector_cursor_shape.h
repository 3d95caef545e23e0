#pragma once
// The selector's own pointer over the frozen screen: a 32 x 32 arrow, white with a black outline,
// whose tip (the hot spot) is at (6, 5). Everything around the arrow is transparent.
#include <cstdint>

namespace pelmora {

constexpr int32_t kSelectorCursorSize = 32;
constexpr int32_t kSelectorCursorHotX = 6;
constexpr int32_t kSelectorCursorHotY = 5;

enum class CursorPixel { kTransparent, kBlack, kWhite };

// The pixel at (x, y) of the cursor; transparent outside 0..31.
CursorPixel SelectorCursorPixel(int32_t x, int32_t y);

}  // namespace pelmora
