/*
 * Turns mouse presses, moves and releases into a rectangle on a frozen screen, plus the drawing
 * state a window shows for it. The four line positions are the source of the geometry: drags
 * change them, Refresh derives the drawn lines, handles and size label from them, and FinishedRect
 * orders them into a rectangle. A drag runs press, move, release: the press sets dragging_ and
 * clears changed_, moves shift lines only while dragging_ is set, and a left release uses changed_
 * to decide whether the selection needs updating. Drags of the view, the selection and the edges
 * share these flags, so only one can be followed at a time.
 */
#include "activex/capture/region_selector/selection_model.h"

#include <algorithm>
#include <utility>

#include "activex/capture/region_selector/selector_texts.h"

namespace pelmora {

namespace {

// The line each handle moves along each axis (-1: none): vertical lines 1 (left) and 3 (right),
// horizontal lines 0 (top) and 2 (bottom).
constexpr int32_t kHandleVerticalLine[8] = {1, 1, 1, -1, 3, 3, 3, -1};
constexpr int32_t kHandleHorizontalLine[8] = {0, -1, 2, 2, 2, -1, 0, 0};

}  // namespace

// Negative sizes become 0 because std::clamp in ClampX and ClampY needs an upper bound no lower
// than 0.
SelectionModel::SelectionModel(int32_t screenWidth, int32_t screenHeight, int32_t sizeLabelHeight,
                               std::wstring languageCode)
    : width_(std::max(screenWidth, 0)),
      height_(std::max(screenHeight, 0)),
      labelHeight_(sizeLabelHeight),
      language_(std::move(languageCode)) {
    Reset();
}

int32_t SelectionModel::ClampX(int32_t x) const { return std::clamp(x, 0, width_); }
int32_t SelectionModel::ClampY(int32_t y) const { return std::clamp(y, 0, height_); }

// Line positions and the hint keep their old values. Hiding the frames is what makes the old lines
// count as no rectangle in Finish.
void SelectionModel::Reset() {
    view_.framesVisible = false;
    view_.selectionVisible = false;
    view_.sizeVisible = false;
    dragging_ = false;
    selected_ = false;
    changed_ = false;
}

// The text depends on selected_, so a caller that changes the selection must do so first.
void SelectionModel::ShowHint(int32_t x, int32_t y) {
    view_.hint = SelectorHint(language_, selected_);
    view_.hintAt = {x, y + kHintBelowPointer};
    view_.hintVisible = true;
}

// Lines, handles and the size label from the four lines' positions.
void SelectionModel::Refresh() {
    const int32_t left = std::min(leftLine_, rightLine_);
    const int32_t right = std::max(leftLine_, rightLine_);
    const int32_t top = std::min(topLine_, bottomLine_);
    const int32_t bottom = std::max(topLine_, bottomLine_);
    // Keeps a collapsed rectangle visible as one pixel; the caption below still gets the true
    // difference, which may be 0.
    const int32_t width = std::max(right - left, 1);
    const int32_t height = std::max(bottom - top, 1);
    view_.lines[0] = {left, topLine_, left + width, topLine_ + 1};
    view_.lines[1] = {leftLine_, top, leftLine_ + 1, top + height};
    view_.lines[2] = {left, bottomLine_, left + width, bottomLine_ + 1};
    view_.lines[3] = {rightLine_, top, rightLine_ + 1, top + height};
    // Each handle's corner is 2 pixels left of and above the point it marks, on its own line
    // even while lines have crossed.
    const int32_t leftHandle = leftLine_ - 2, rightHandle = rightLine_ - 2, topHandle = topLine_ - 2,
                  bottomHandle = bottomLine_ - 2;
    // For left 10 and right 21 the middle is 10 + 5 = 15, so the handle's corner lies at 13.
    const int32_t middleX = left + (right - left) / 2 - 2;
    const int32_t middleY = top + (bottom - top) / 2 - 2;
    view_.handles = {ViewPoint{leftHandle, topHandle}, {leftHandle, middleY},       {leftHandle, bottomHandle},
                     {middleX, bottomHandle},          {rightHandle, bottomHandle}, {rightHandle, middleY},
                     {rightHandle, topHandle},         {middleX, topHandle}};
    view_.sizeCaption = SelectionSizeCaption(right - left, bottom - top);
    PlaceSizeLabelAbove(top);
    view_.sizeAt.x = left + 2;
}

// With a label height of 16, top 18 puts the label at 0; top 17 would give -1, so it goes inside
// the frame at 19.
void SelectionModel::PlaceSizeLabelAbove(int32_t top) {
    const int32_t above = top - labelHeight_ - 2;
    view_.sizeAt.y = above < 0 ? top + 2 : above;
}

void SelectionModel::PressView(MouseButton button, int32_t x, int32_t y) {
    if (button != MouseButton::kLeft || selected_) return;
    view_.hintVisible = false;
    dragging_ = true;
    changed_ = false;
    lastX_ = ClampX(x);
    lastY_ = ClampY(y);
    leftLine_ = rightLine_ = lastX_;
    topLine_ = bottomLine_ = lastY_;
    Refresh();
    view_.framesVisible = true;
    // Refresh has just written a caption for the empty rectangle; clearing must come after it. The
    // next move fills it again.
    view_.sizeCaption.clear();
    view_.sizeVisible = true;
}

void SelectionModel::MoveView(bool leftDown, int32_t x, int32_t y) {
    if (!dragging_) {
        ShowHint(x, y);
        return;
    }
    if (!leftDown || selected_) return;
    // The rubber band: the press point stays the anchor, so it can be drawn in any direction.
    changed_ = true;
    const int32_t px = ClampX(x);
    const int32_t py = ClampY(y);
    leftLine_ = std::min(px, lastX_);
    rightLine_ = std::max(px, lastX_);
    topLine_ = std::min(py, lastY_);
    bottomLine_ = std::max(py, lastY_);
    Refresh();
}

SelectorOutcome SelectionModel::ReleaseView(MouseButton button, int32_t x, int32_t y) {
    if (button == MouseButton::kRight) {
        if (!selected_) return SelectorOutcome::kCancel;
        // Reset comes before ShowHint so that the hint is the one for no selection.
        Reset();
        ShowHint(x, y);
        return SelectorOutcome::kNone;
    }
    if (button == MouseButton::kLeft && dragging_ && !selected_) {
        // A click without a move ends the drag but selects nothing.
        if (changed_) {
            view_.selection = FinishedRect();
            view_.selectionVisible = true;
            selected_ = true;
        }
        dragging_ = false;
    }
    return SelectorOutcome::kNone;
}

SelectorOutcome SelectionModel::DoubleClickView() { return selected_ ? Finish() : SelectorOutcome::kCancel; }

// Here lastX_ and lastY_ hold the previous pointer position, not a fixed anchor as in PressView.
// They stay unclamped since only differences are used.
void SelectionModel::PressSelection(MouseButton button, int32_t x, int32_t y) {
    if (button != MouseButton::kLeft) return;
    dragging_ = true;
    changed_ = false;
    lastX_ = x;
    lastY_ = y;
}

// Moves everything by the pointer's movement, stopped at the screen's edges.
void SelectionModel::MoveSelection(bool leftDown, int32_t x, int32_t y) {
    view_.hintVisible = false;
    if (!leftDown || !dragging_) return;
    changed_ = true;
    const SelectionRect r = FinishedRect();
    // Limiting the step rather than each line keeps the size. With width 100 and a rectangle from
    // 70 to 90, a movement of 25 is cut to 10, giving 80 to 100.
    const int32_t dx = std::clamp(x - lastX_, -r.left, width_ - r.right);
    const int32_t dy = std::clamp(y - lastY_, -r.top, height_ - r.bottom);
    leftLine_ += dx;
    rightLine_ += dx;
    topLine_ += dy;
    bottomLine_ += dy;
    Refresh();
    // The full pointer position is stored even when the step was cut, so turning back at an edge
    // moves the rectangle at once.
    lastX_ = x;
    lastY_ = y;
}

void SelectionModel::ReleaseSelection(MouseButton button) {
    if (button == MouseButton::kRight) {
        Reset();
        return;
    }
    if (button != MouseButton::kLeft || !dragging_) return;
    dragging_ = false;
    // The inside rectangle in the view stays at its old place until this release.
    if (changed_) view_.selection = FinishedRect();
}

SelectorOutcome SelectionModel::DoubleClickSelection() { return Finish(); }

void SelectionModel::StartEdgeDrag() {
    dragging_ = true;
    changed_ = false;
}

void SelectionModel::PressLine(int32_t line, MouseButton button, int32_t x, int32_t y) {
    if (button != MouseButton::kLeft || line < 0 || line > 3) return;
    StartEdgeDrag();
    // Both offsets are computed, but MoveLine uses only the one for the line's axis. The right
    // line at 200 grabbed at 203 gives 3, so a pointer at 250 puts it at 247.
    grabDx_ = line == 1 ? x - leftLine_ : x - rightLine_;
    grabDy_ = line == 0 ? y - topLine_ : y - bottomLine_;
}

void SelectionModel::PressHandle(int32_t handle, MouseButton button, int32_t x, int32_t y) {
    if (button != MouseButton::kLeft || handle < 0 || handle > 7) return;
    StartEdgeDrag();
    // A -1 entry falls to the right or bottom line here; MoveHandle skips that axis, so the offset
    // goes unused.
    grabDx_ = x - (kHandleVerticalLine[handle] == 1 ? leftLine_ : rightLine_);
    grabDy_ = y - (kHandleHorizontalLine[handle] == 0 ? topLine_ : bottomLine_);
}

void SelectionModel::SetVerticalLine(int32_t line, int32_t x) {
    PlaceLine(line == 1 ? leftLine_ : rightLine_, ClampX(x));
}

void SelectionModel::SetHorizontalLine(int32_t line, int32_t y) {
    PlaceLine(line == 0 ? topLine_ : bottomLine_, ClampY(y));
}

void SelectionModel::PlaceLine(int32_t& target, int32_t clamped) {
    // A pointer that shakes without shifting the line leaves changed_ alone, and ReleaseEdge then
    // has nothing to update.
    if (clamped == target) return;
    changed_ = true;
    target = clamped;
    Refresh();
}

void SelectionModel::MoveLine(int32_t line, bool leftDown, int32_t x, int32_t y) {
    view_.hintVisible = false;
    if (!leftDown || !dragging_ || line < 0 || line > 3) return;
    if (line == 1 || line == 3)
        SetVerticalLine(line, x - grabDx_);
    else
        SetHorizontalLine(line, y - grabDy_);
}

void SelectionModel::MoveHandle(int32_t handle, bool leftDown, int32_t x, int32_t y) {
    view_.hintVisible = false;
    if (!leftDown || !dragging_ || handle < 0 || handle > 7) return;
    if (kHandleVerticalLine[handle] >= 0) SetVerticalLine(kHandleVerticalLine[handle], x - grabDx_);
    if (kHandleHorizontalLine[handle] >= 0) SetHorizontalLine(kHandleHorizontalLine[handle], y - grabDy_);
}

// On release the lines are put in order (crossed lines swap) and the selection's inside covers
// the rectangle again.
void SelectionModel::ReleaseEdge(MouseButton button) {
    if (button != MouseButton::kLeft || !dragging_) return;
    dragging_ = false;
    if (!changed_) return;
    changed_ = false;
    // A left line dragged from 40 to 130 past a right line at 100 ends as left 100, right 130.
    // Refresh must follow the swap, as line and handle indices are tied to these members.
    if (leftLine_ > rightLine_) std::swap(leftLine_, rightLine_);
    if (topLine_ > bottomLine_) std::swap(topLine_, bottomLine_);
    Refresh();
    view_.selection = FinishedRect();
}

SelectionRect SelectionModel::FinishedRect() const {
    return {std::min(leftLine_, rightLine_), std::min(topLine_, bottomLine_), std::max(leftLine_, rightLine_),
            std::max(topLine_, bottomLine_)};
}

// A rectangle without width or height cannot be captured: finishing it cancels.
SelectorOutcome SelectionModel::Finish() const {
    const SelectionRect r = FinishedRect();
    // The frames check rejects line positions left over after Reset.
    if (!view_.framesVisible || r.Width() <= 0 || r.Height() <= 0) return SelectorOutcome::kCancel;
    return SelectorOutcome::kFinish;
}

}  // namespace pelmora
