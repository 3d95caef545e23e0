#pragma once
// The region selector's behaviour without its window: a rubber band drawn over a frozen screen,
// which can then be moved, stretched by its four lines and eight handles, reset, finished or
// cancelled. The window layer feeds it the mouse in pixels of the frozen view (which are screen
// pixels) and shows what View() describes.
//
// Every position is kept inside the frozen screen (0..width, 0..height; a right or bottom line at
// `width` or `height` is just outside the last captured column or row), so a drag that leaves the
// screen stops at its edge and a finished rectangle always lies within the screenshot. A line or
// handle follows the pointer at the offset where it was grabbed.
#include <array>
#include <cstdint>
#include <string>

namespace pelmora {

enum class MouseButton { kLeft, kRight, kMiddle };

enum class SelectorOutcome { kNone, kFinish, kCancel };

struct SelectionRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const SelectionRect& a, const SelectionRect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

struct ViewPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const ViewPoint& a, const ViewPoint& b) { return a.x == b.x && a.y == b.y; }
};

// The four lines: 0 top, 1 left, 2 bottom, 3 right. The eight handles, 5 x 5 pixels: 0 top-left,
// 1 middle-left, 2 bottom-left, 3 bottom-middle, 4 bottom-right, 5 middle-right, 6 top-right,
// 7 top-middle.
constexpr int32_t kHandleSize = 5;
constexpr int32_t kHintBelowPointer = 22;

// What the selector window shows.
struct SelectorView {
    bool framesVisible = false;          // lines and handles
    std::array<SelectionRect, 4> lines;  // as rectangles; a line is at least one pixel
    std::array<ViewPoint, 8> handles;    // top-left corners
    bool selectionVisible = false;       // the movable inside of a finished rubber band
    SelectionRect selection;
    bool sizeVisible = false;
    std::wstring sizeCaption;
    ViewPoint sizeAt;
    bool hintVisible = false;
    std::wstring hint;
    ViewPoint hintAt;
};

class SelectionModel {
public:
    // A frozen screen of width x height pixels; the size label is `sizeLabelHeight` pixels high.
    SelectionModel(int32_t screenWidth, int32_t screenHeight, int32_t sizeLabelHeight, std::wstring languageCode);

    // The frozen view.
    void PressView(MouseButton button, int32_t x, int32_t y);
    void MoveView(bool leftDown, int32_t x, int32_t y);
    SelectorOutcome ReleaseView(MouseButton button, int32_t x, int32_t y);
    SelectorOutcome DoubleClickView();
    // The selector window outside the view, and the size label.
    SelectorOutcome DoubleClickWindow() { return SelectorOutcome::kCancel; }
    void MoveOverSizeLabel() { view_.hintVisible = false; }

    // The inside of a finished selection (positions in view pixels).
    void PressSelection(MouseButton button, int32_t x, int32_t y);
    void MoveSelection(bool leftDown, int32_t x, int32_t y);
    void ReleaseSelection(MouseButton button);
    SelectorOutcome DoubleClickSelection();

    // A line (0..3) or a handle (0..7), positions in view pixels.
    void PressLine(int32_t line, MouseButton button, int32_t x, int32_t y);
    void MoveLine(int32_t line, bool leftDown, int32_t x, int32_t y);
    void PressHandle(int32_t handle, MouseButton button, int32_t x, int32_t y);
    void MoveHandle(int32_t handle, bool leftDown, int32_t x, int32_t y);
    void ReleaseEdge(MouseButton button);

    // True while a left-button drag is followed (the window keeps the mouse captured meanwhile).
    bool Dragging() const { return dragging_; }
    bool Selected() const { return selected_; }
    // The rectangle a finish captures: columns left..right-1 and rows top..bottom-1 of the screen.
    SelectionRect FinishedRect() const;
    const SelectorView& View() const { return view_; }

private:
    void Reset();
    void ShowHint(int32_t x, int32_t y);
    void StartEdgeDrag();
    void SetVerticalLine(int32_t line, int32_t x);
    void SetHorizontalLine(int32_t line, int32_t y);
    // A line (one of the four members) to a position already clamped to the screen.
    void PlaceLine(int32_t& target, int32_t clamped);
    void PlaceSizeLabelAbove(int32_t top);
    void Refresh();
    SelectorOutcome Finish() const;
    int32_t ClampX(int32_t x) const;
    int32_t ClampY(int32_t y) const;

    int32_t width_;
    int32_t height_;
    int32_t labelHeight_;
    std::wstring language_;
    bool dragging_ = false;
    bool selected_ = false;
    bool changed_ = false;
    bool point_ = false;  // lines pressed but not yet stretched: all one pixel at the press point
    int32_t lastX_ = 0;
    int32_t lastY_ = 0;
    // Each line's own position; the left and right (top and bottom) lines cross while one of
    // them is dragged past the other, and are put in order on release.
    int32_t leftLine_ = 0;
    int32_t rightLine_ = 0;
    int32_t topLine_ = 0;
    int32_t bottomLine_ = 0;
    // Where the pointer held the dragged line or handle, relative to the line's position.
    int32_t grabDx_ = 0;
    int32_t grabDy_ = 0;
    SelectorView view_;
};

}  // namespace pelmora
