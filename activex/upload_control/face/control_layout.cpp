/*
 * Computes the position of every child window by arithmetic alone, without touching a window. The
 * left buttons are counted from the left edge, the others from the right and bottom edges, and the
 * list takes the height left between the two button rows. Some steps read earlier ones: down must
 * be set before up, and cancel before upload.
 */
#include "activex/upload_control/face/control_layout.h"

#include <algorithm>

namespace pelmora {
namespace {

constexpr int32_t kGap = 8;
// The widths of the "seq", "filesize", "progress" and "status" columns together, and room for
// the list's vertical scroll bar.
constexpr int32_t kOtherColumns = 40 + 80 + 102 + 70;
constexpr int32_t kScrollBarRoom = 25;

ChildRect Button(int32_t left, int32_t top) { return ChildRect{left, top, kButtonWidth, kButtonHeight}; }

}  // namespace

std::optional<ControlLayout> LayOutControl(int32_t width, int32_t height, int32_t labelWidth) {
    // Exactly 370 x 120 is still laid out; at that width empty ends at 211 and up starts at 232.
    if (width < kSmallestLayoutWidth || height < kSmallestLayoutHeight) return std::nullopt;
    ControlLayout layout;
    layout.browse = Button(0, 0);
    layout.remove = Button(kButtonWidth + kGap, 0);
    layout.empty = Button(2 * (kButtonWidth + kGap), 0);
    layout.down = Button(width - kButtonWidth, 0);
    layout.up = Button(layout.down.left - kGap - kButtonWidth, 0);
    layout.list = ChildRect{0, kButtonHeight + kGap, width, height - kButtonHeight - kGap - kButtonHeight - kGap};
    layout.cancel = Button(width - kButtonWidth, height - kButtonHeight);
    layout.upload = Button(layout.cancel.left - kGap - kButtonWidth, layout.cancel.top);
    layout.labelLeft = 0;
    layout.labelTop = layout.upload.top + 6;
    layout.barLeft = TotalBarLeft(labelWidth);
    layout.barTop = layout.labelTop;
    layout.fileNameColumn = std::max(layout.list.width - kOtherColumns - kScrollBarRoom, 150);
    return layout;
}

}  // namespace pelmora
