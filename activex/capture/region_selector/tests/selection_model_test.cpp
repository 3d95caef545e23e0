/*
 * Drives SelectionModel with the calls a mouse would cause and checks the rectangle, the view to
 * be drawn and the outcome. A drag is a press, moves with the button held and a release, in that
 * order; most tests begin with one to get a selection, then act on its lines, handles or inside.
 * Cases in a table each build a new model, so no selection leaks from one case to the next. The
 * rectangles' right and bottom edges are exclusive throughout.
 */
#include <gtest/gtest.h>

#include "activex/capture/region_selector/selection_model.h"

using namespace pelmora;

namespace {

constexpr int32_t kScreenW = 640;
constexpr int32_t kScreenH = 480;
constexpr int32_t kLabelH = 14;

SelectionModel Model() { return SelectionModel(kScreenW, kScreenH, kLabelH, L"en"); }

// Press at (x1, y1), move to (x2, y2), release there.
void Drag(SelectionModel& m, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The stop halfway makes the band pass through an intermediate size, so the end result must
    // come from the last position and not from the first move. The release of a plain drag neither
    // finishes nor cancels.
    m.PressView(MouseButton::kLeft, x1, y1);
    m.MoveView(true, (x1 + x2) / 2, (y1 + y2) / 2);
    m.MoveView(true, x2, y2);
    EXPECT_EQ(m.ReleaseView(MouseButton::kLeft, x2, y2), SelectorOutcome::kNone);
}

// Works out the frame from the rectangle alone. The top and left lines are the first row and
// column inside the selection, while the bottom and right lines lie just outside it, because those
// edges are exclusive.
void ExpectFrames(const SelectorView& v, const SelectionRect& r) {
    EXPECT_EQ(v.lines[0], (SelectionRect{r.left, r.top, r.right, r.top + 1}));
    EXPECT_EQ(v.lines[1], (SelectionRect{r.left, r.top, r.left + 1, r.bottom}));
    EXPECT_EQ(v.lines[2], (SelectionRect{r.left, r.bottom, r.right, r.bottom + 1}));
    EXPECT_EQ(v.lines[3], (SelectionRect{r.right, r.top, r.right + 1, r.bottom}));
    // Handle positions are their top-left corners, 2 pixels up and left of the point they mark.
    // For {10, 20, 110, 70} the middles are 10 + 50 - 2 = 58 and 20 + 25 - 2 = 43; an odd width or
    // height rounds down.
    const int32_t mx = r.left + (r.right - r.left) / 2 - 2, my = r.top + (r.bottom - r.top) / 2 - 2;
    const std::array<ViewPoint, 8> handles = {
        ViewPoint{r.left - 2, r.top - 2}, {r.left - 2, my},  {r.left - 2, r.bottom - 2}, {mx, r.bottom - 2},
        {r.right - 2, r.bottom - 2},      {r.right - 2, my}, {r.right - 2, r.top - 2},   {mx, r.top - 2}};
    EXPECT_EQ(v.handles, handles);
}

}  // namespace

TEST(SelectionModel, RubberBandInEveryDirectionGivesTheSameRectangle) {
    const SelectionRect expected{10, 20, 110, 70};
    // The same two corners along both diagonals, each in both directions: the model has to order
    // the edges itself.
    const int32_t drags[4][4] = {{10, 20, 110, 70}, {110, 70, 10, 20}, {110, 20, 10, 70}, {10, 70, 110, 20}};
    for (const auto& d : drags) {
        SelectionModel m = Model();
        Drag(m, d[0], d[1], d[2], d[3]);
        EXPECT_TRUE(m.Selected());
        EXPECT_FALSE(m.Dragging());
        EXPECT_EQ(m.FinishedRect(), expected);
        const SelectorView& v = m.View();
        EXPECT_TRUE(v.framesVisible);
        EXPECT_TRUE(v.selectionVisible);
        EXPECT_EQ(v.selection, expected);
        ExpectFrames(v, expected);
        EXPECT_EQ(v.sizeCaption, L"100x50");
        // The label sits 2 pixels right of the left edge and ends 2 pixels above the top one: 20 -
        // 14 - 2 = 4.
        EXPECT_EQ(v.sizeAt, (ViewPoint{12, 20 - kLabelH - 2}));
        EXPECT_EQ(m.DoubleClickSelection(), SelectorOutcome::kFinish);
    }
}

TEST(SelectionModel, SizeLabelGoesInsideAtTheTopOfTheScreen) {
    SelectionModel m = Model();
    Drag(m, 30, 5, 90, 60);
    // Above the selection the label would start at 5 - 14 - 2 = -11, off the screen, so it goes 2
    // pixels below the top edge instead, at 7.
    EXPECT_EQ(m.View().sizeAt, (ViewPoint{32, 7}));
}

// Both ends of a drag are held to the screen, the press as well as the release. The limits are 640
// and 480 rather than 639 and 479, since the right and bottom edges are exclusive and the last
// column and row must be selectable.
TEST(SelectionModel, DragsStopAtTheScreenEdges) {
    struct Case {
        const char* what;
        int32_t x1, y1, x2, y2;
        SelectionRect rect;
    } const cases[] = {
        {"past the bottom-right", 600, 400, 900, 700, {600, 400, kScreenW, kScreenH}},
        {"past the top-left", 50, 60, -30, -200, {0, 0, 50, 60}},
        {"whole screen", -5, -5, 5000, 5000, {0, 0, kScreenW, kScreenH}},
    };
    for (const Case& c : cases) {
        SelectionModel m = Model();
        Drag(m, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(m.FinishedRect(), c.rect) << c.what;
    }
}

// A move that meets an edge keeps the size, 100 by 50 here, and stops the whole rectangle: far to
// the right it ends at 640 - 100 = 540.
TEST(SelectionModel, MovingStopsAtEachEdge) {
    struct Case {
        int32_t dx, dy;
        SelectionRect rect;
    } const cases[] = {
        {1000, 0, {540, 20, 640, 70}},  // the right line stops at the screen width
        {0, 1000, {10, 430, 110, 480}}, {-1000, 0, {0, 20, 100, 70}},
        {0, -1000, {10, 0, 110, 50}},   {25, -5, {35, 15, 135, 65}},
    };
    for (const Case& c : cases) {
        SelectionModel m = Model();
        Drag(m, 10, 20, 110, 70);
        // The point grabbed is arbitrary; only the distance from it to the later position counts,
        // so (25, -5) shifts each edge by just that much.
        m.PressSelection(MouseButton::kLeft, 50, 40);
        m.MoveSelection(true, 50 + c.dx, 40 + c.dy);
        EXPECT_EQ(m.View().selection, (SelectionRect{10, 20, 110, 70})) << "the inside stays until release";
        m.ReleaseSelection(MouseButton::kLeft);
        EXPECT_EQ(m.FinishedRect(), c.rect) << c.dx << "," << c.dy;
        EXPECT_EQ(m.View().selection, c.rect);
        ExpectFrames(m.View(), c.rect);
    }
}

// A line may be dragged past its opposite one. Until the release each line and handle keeps its
// index, so the drag goes on with the same line; the release then puts left before right again.
TEST(SelectionModel, CrossedLinesAreSwappedOnRelease) {
    SelectionModel m = Model();
    Drag(m, 10, 20, 110, 70);
    // Grab the left line one pixel right of it and drag it 150 pixels right, past the right line.
    m.PressLine(1, MouseButton::kLeft, 11, 40);
    // The grab was 1 pixel off the line and that offset is kept, so pointer 161 puts the line at
    // 160. The caption shows the distance between the lines, 160 - 110 = 50, not a negative width.
    m.MoveLine(1, true, 161, 40);
    const SelectorView& crossed = m.View();
    EXPECT_EQ(crossed.lines[1].left, 160);
    EXPECT_EQ(crossed.lines[3].left, 110);
    EXPECT_EQ(crossed.handles[0].x, 158) << "handles stay on their own line";
    EXPECT_EQ(crossed.handles[4].x, 108);
    EXPECT_EQ(crossed.sizeCaption, L"50x50");
    m.ReleaseEdge(MouseButton::kLeft);
    const SelectionRect normalised{110, 20, 160, 70};
    EXPECT_EQ(m.FinishedRect(), normalised);
    EXPECT_EQ(m.View().selection, normalised);
    ExpectFrames(m.View(), normalised);
    EXPECT_FALSE(m.Dragging());
}

// A corner handle moves two lines and a middle handle one, ignoring the other direction: handle 1
// takes the +5 on the left line and drops the +7.
TEST(SelectionModel, HandlesMoveTheirLines) {
    struct Case {
        int32_t handle;
        SelectionRect rect;  // after dragging the handle by (+5, +7)
    } const cases[] = {
        {0, {15, 27, 110, 70}}, {1, {15, 20, 110, 70}}, {2, {15, 20, 110, 77}}, {3, {10, 20, 110, 77}},
        {4, {10, 20, 115, 77}}, {5, {10, 20, 115, 70}}, {6, {10, 27, 115, 70}}, {7, {10, 27, 110, 70}},
    };
    for (const Case& c : cases) {
        SelectionModel m = Model();
        Drag(m, 10, 20, 110, 70);
        // A copy, because the press and the move below must both be measured from where the handle
        // was before the drag.
        const ViewPoint at = m.View().handles[c.handle];
        // Grabbed at (+3, +1) and moved to (+8, +8), which is the (+5, +7) of the table. A model
        // that snapped the handle to the pointer would fail here.
        m.PressHandle(c.handle, MouseButton::kLeft, at.x + 3, at.y + 1);
        m.MoveHandle(c.handle, true, at.x + 8, at.y + 8);
        m.ReleaseEdge(MouseButton::kLeft);
        EXPECT_EQ(m.FinishedRect(), c.rect) << "handle " << c.handle;
        EXPECT_EQ(m.View().selection, c.rect) << "handle " << c.handle;
    }
}

// The second drag starts from the result of the first, so the final rectangle shows both limits:
// right at 640 and top at 0.
TEST(SelectionModel, EdgeDragsStopAtTheScreen) {
    SelectionModel m = Model();
    Drag(m, 10, 20, 110, 70);
    m.PressLine(3, MouseButton::kLeft, 110, 40);
    m.MoveLine(3, true, 2000, 40);
    m.ReleaseEdge(MouseButton::kLeft);
    m.PressLine(0, MouseButton::kLeft, 50, 20);
    m.MoveLine(0, true, 50, -300);
    m.ReleaseEdge(MouseButton::kLeft);
    EXPECT_EQ(m.FinishedRect(), (SelectionRect{10, 0, kScreenW, 70}));
}

// The right button steps back one stage at a time: with a selection it drops it and goes on,
// without one it cancels.
TEST(SelectionModel, CancelAndResetByTheRightButton) {
    SelectionModel idle = Model();
    EXPECT_EQ(idle.ReleaseView(MouseButton::kRight, 5, 5), SelectorOutcome::kCancel);

    SelectionModel selected = Model();
    Drag(selected, 10, 20, 110, 70);
    EXPECT_EQ(selected.ReleaseView(MouseButton::kRight, 200, 100), SelectorOutcome::kNone);
    EXPECT_FALSE(selected.Selected());
    EXPECT_FALSE(selected.View().framesVisible);
    EXPECT_FALSE(selected.View().selectionVisible);
    EXPECT_TRUE(selected.View().hintVisible);
    // The hint returns at once at the release point, 22 pixels below it: 100 + 22 = 122.
    EXPECT_EQ(selected.View().hintAt, (ViewPoint{200, 122}));
    EXPECT_EQ(selected.ReleaseView(MouseButton::kRight, 200, 100), SelectorOutcome::kCancel);

    SelectionModel onInside = Model();
    Drag(onInside, 10, 20, 110, 70);
    onInside.ReleaseSelection(MouseButton::kRight);
    EXPECT_FALSE(onInside.Selected());
    // Dropping the selection from its inside does not bring the hint back by itself, unlike the
    // release on the view above.
    EXPECT_FALSE(onInside.View().hintVisible);

    SelectionModel window = Model();
    Drag(window, 10, 20, 110, 70);
    // This double-click cancels even though a selection exists.
    EXPECT_EQ(window.DoubleClickWindow(), SelectorOutcome::kCancel);
}

// A selection that exists is not always one that can be finished: with no width or no height, the
// double-click that would finish it cancels instead.
TEST(SelectionModel, EmptySelectionsCannotBeFinished) {
    SelectionModel point = Model();
    point.PressView(MouseButton::kLeft, 30, 30);
    point.ReleaseView(MouseButton::kLeft, 30, 30);
    EXPECT_FALSE(point.Selected());
    // The press alone already shows the frame, so visible lines do not prove that there is a
    // selection.
    EXPECT_TRUE(point.View().framesVisible);
    EXPECT_EQ(point.DoubleClickView(), SelectorOutcome::kCancel);

    SelectionModel flat = Model();
    Drag(flat, 10, 20, 110, 20);  // zero height: it moved, so it is a selection
    EXPECT_TRUE(flat.Selected());
    EXPECT_EQ(flat.DoubleClickSelection(), SelectorOutcome::kCancel);
    EXPECT_EQ(flat.DoubleClickView(), SelectorOutcome::kCancel);

    SelectionModel narrow = Model();
    Drag(narrow, 10, 20, 110, 70);
    narrow.PressLine(3, MouseButton::kLeft, 110, 40);
    narrow.MoveLine(3, true, 10, 40);  // onto the left line
    narrow.ReleaseEdge(MouseButton::kLeft);
    EXPECT_EQ(narrow.DoubleClickSelection(), SelectorOutcome::kCancel);

    SelectionModel nothing = Model();
    EXPECT_EQ(nothing.DoubleClickView(), SelectorOutcome::kCancel);
    EXPECT_EQ(nothing.DoubleClickSelection(), SelectorOutcome::kCancel);
}

// Before a press the hint trails the pointer, 22 pixels below it. It stays away during the drag,
// returns with the other text once a selection exists, and hides again when the pointer moves over
// the inside.
TEST(SelectionModel, HintFollowsThePointerUntilAPress) {
    SelectionModel m(kScreenW, kScreenH, kLabelH, L"zh-cn");
    m.MoveView(false, 40, 50);
    EXPECT_TRUE(m.View().hintVisible);
    EXPECT_EQ(m.View().hintAt, (ViewPoint{40, 72}));
    EXPECT_EQ(m.View().hint, L"按住左键不放选择截图区域\r\n按右键退出");
    m.PressView(MouseButton::kLeft, 40, 50);
    EXPECT_FALSE(m.View().hintVisible);
    EXPECT_TRUE(m.View().sizeVisible);
    // The size label is switched on by the press but has no text until the first move, so whoever
    // draws it must expect an empty caption.
    EXPECT_EQ(m.View().sizeCaption, L"");
    m.MoveView(true, 80, 90);
    EXPECT_FALSE(m.View().hintVisible);
    m.ReleaseView(MouseButton::kLeft, 80, 90);
    m.MoveView(false, 60, 60);
    EXPECT_EQ(m.View().hint, L"双击左键完成截图\r\n按右键重选截图区域");
    m.MoveSelection(false, 60, 60);
    EXPECT_FALSE(m.View().hintVisible);
}

// A new rectangle cannot be started over an existing one; it has to be dropped first.
TEST(SelectionModel, PressesOnTheViewAreIgnoredWhileSelected) {
    SelectionModel m = Model();
    Drag(m, 10, 20, 110, 70);
    m.PressView(MouseButton::kLeft, 300, 300);
    m.MoveView(true, 400, 400);
    m.ReleaseView(MouseButton::kLeft, 400, 400);
    EXPECT_EQ(m.FinishedRect(), (SelectionRect{10, 20, 110, 70}));
}

TEST(SelectionModel, AShrunkScreenStillHoldsTheSelection) {
    // The model knows only the frozen screen: a selection can never reach past it, whatever the
    // display does meanwhile.
    SelectionModel m(100, 80, kLabelH, L"en");
    // The limits come from the constructor: the far corner (300, 300) is held to (100, 80).
    Drag(m, 90, 70, 300, 300);
    EXPECT_EQ(m.FinishedRect(), (SelectionRect{90, 70, 100, 80}));
    // A screen with no area leaves nothing to select, so the finishing double-click cancels.
    SelectionModel none(0, 0, kLabelH, L"en");
    Drag(none, 10, 10, 50, 50);
    EXPECT_EQ(none.DoubleClickSelection(), SelectorOutcome::kCancel);
}
