#pragma once
// Where the upload control's child windows go for a size of the control, in pixels: the list
// buttons along the top, the file list in the middle, the total label and bar with Upload and
// Cancel along the bottom.
#include <cstdint>
#include <optional>

namespace pelmora {

struct ChildRect {
    int32_t left = 0, top = 0, width = 0, height = 0;
};

struct ControlLayout {
    ChildRect browse, remove, empty, up, down, list, upload, cancel;
    int32_t labelLeft = 0, labelTop = 0;  // the total label sizes itself to its text
    int32_t barLeft = 0, barTop = 0;      // the total bar keeps its size
    int32_t fileNameColumn = 150;         // width of the "filename" column
};

constexpr int32_t kButtonWidth = 65;
constexpr int32_t kButtonHeight = 25;
// Below this size the control keeps its last layout.
constexpr int32_t kSmallestLayoutWidth = 370;
constexpr int32_t kSmallestLayoutHeight = 120;

// The layout of a control `width` x `height` pixels inside whose total label is `labelWidth`
// wide; nothing when the control is smaller than the smallest layout.
std::optional<ControlLayout> LayOutControl(int32_t width, int32_t height, int32_t labelWidth);

// The bar follows the label's text: its left edge for a label `labelWidth` wide.
inline int32_t TotalBarLeft(int32_t labelWidth) { return labelWidth + 4; }

}  // namespace pelmora
