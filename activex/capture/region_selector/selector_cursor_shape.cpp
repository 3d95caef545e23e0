/*
 * Turns a cursor pixel into a row and column counted from the arrow's tip and looks it up in a
 * drawing made of text rows of unequal length.
 */
#include "activex/capture/region_selector/selector_cursor_shape.h"

namespace pelmora {

namespace {

// The arrow from its tip: B black, W white, anything else transparent.
constexpr const char* kArrow[] = {
    "B",         "BB",        "BWB",        "BWWB",        "BWWWB",        "BWWWWB",   "BWWWWWB",
    "BWWWWWWB",  "BWWWWWWWB", "BWWWWWWWWB", "BWWWWWWWWWB", "BWWWWWWBBBBB", "BWWWBWWB", "BWWBBWWB",
    "BWB..BWWB", "BB...BWWB", "B.....BWWB", "......BWWB",  ".......BB",
};
constexpr int32_t kArrowRows = static_cast<int32_t>(sizeof kArrow / sizeof kArrow[0]);

}  // namespace

CursorPixel SelectorCursorPixel(int32_t x, int32_t y) {
    const int32_t row = y - kSelectorCursorHotY;
    const int32_t column = x - kSelectorCursorHotX;
    if (row < 0 || row >= kArrowRows || column < 0) return CursorPixel::kTransparent;
    const char* line = kArrow[row];
    // Walks to the column so that a short row is not read past its end: (8, 5) is column 2 of the
    // one-character row 0 and returns here, while (7, 5) lands on the terminator itself and falls
    // to the default below.
    for (int32_t i = 0; i < column; ++i)
        if (line[i] == '\0') return CursorPixel::kTransparent;
    switch (line[column]) {
        case 'B':
            return CursorPixel::kBlack;
        case 'W':
            return CursorPixel::kWhite;
        default:
            return CursorPixel::kTransparent;
    }
}

}  // namespace pelmora
