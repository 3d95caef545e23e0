/*
 * Checks hit testing and the pointer choice together, against the view of a real SelectionModel
 * rather than one filled in by hand. A change to where the model puts its lines or handles
 * therefore shows up here too. One test uses a finished selection, the other a model that has had
 * no press.
 */
#include <gtest/gtest.h>

#include "activex/capture/region_selector/selector_hit_test.h"

using namespace pelmora;

namespace {

// Selects {10, 20, 110, 70}, which puts handle 0 at (8, 18) and the middle handles at x = 58 or y
// = 43; the points below are chosen from these numbers.
SelectionModel Selected() {
    SelectionModel m(640, 480, 14, L"en");
    m.PressView(MouseButton::kLeft, 10, 20);
    m.MoveView(true, 110, 70);
    m.ReleaseView(MouseButton::kLeft, 110, 70);
    return m;
}

}  // namespace

TEST(SelectorHitTest, PartsFromTheTop) {
    const SelectionModel m = Selected();
    struct Case {
        int32_t x, y;
        SelectorHit hit;
        SelectorCursor cursor;
    } const cases[] = {
        {8, 18, {SelectorPart::kHandle, 0}, SelectorCursor::kSizeNorthWest},  // over the corner: the handle wins
        {12, 22, {SelectorPart::kHandle, 0}, SelectorCursor::kSizeNorthWest},
        {10, 45, {SelectorPart::kHandle, 1}, SelectorCursor::kSizeWestEast},
        {8, 68, {SelectorPart::kHandle, 2}, SelectorCursor::kSizeNorthEast},
        {58, 70, {SelectorPart::kHandle, 3}, SelectorCursor::kSizeNorthSouth},
        {110, 70, {SelectorPart::kHandle, 4}, SelectorCursor::kSizeNorthWest},
        {110, 45, {SelectorPart::kHandle, 5}, SelectorCursor::kSizeWestEast},
        {112, 18, {SelectorPart::kHandle, 6}, SelectorCursor::kSizeNorthEast},
        {60, 20, {SelectorPart::kHandle, 7}, SelectorCursor::kSizeNorthSouth},
        {30, 20, {SelectorPart::kLine, 0}, SelectorCursor::kSizeNorthSouth},
        {10, 30, {SelectorPart::kLine, 1}, SelectorCursor::kSizeWestEast},
        {30, 70, {SelectorPart::kLine, 2}, SelectorCursor::kSizeNorthSouth},
        {110, 30, {SelectorPart::kLine, 3}, SelectorCursor::kSizeWestEast},
        {40, 40, {SelectorPart::kSelection, 0}, SelectorCursor::kSizeAll},
        {300, 300, {SelectorPart::kView, 0}, SelectorCursor::kArrow},
        {111, 40, {SelectorPart::kView, 0}, SelectorCursor::kArrow},
    };
    for (const Case& c : cases) {
        const SelectorHit hit = HitTestSelector(m.View(), c.x, c.y);
        EXPECT_EQ(hit, c.hit) << c.x << "," << c.y;
        EXPECT_EQ(CursorOf(hit), c.cursor) << c.x << "," << c.y;
    }
}

// With nothing visible, stored coordinates must not count: (8, 18) hit a handle in the test above
// and has to give the view here.
TEST(SelectorHitTest, NothingButTheViewBeforeAPress) {
    const SelectionModel m(640, 480, 14, L"en");
    EXPECT_EQ(HitTestSelector(m.View(), 0, 0).part, SelectorPart::kView);
    EXPECT_EQ(HitTestSelector(m.View(), 8, 18).part, SelectorPart::kView);
}
