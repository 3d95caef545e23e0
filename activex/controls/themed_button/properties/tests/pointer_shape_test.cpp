/*
 * Checks the cursor number answered for each pointer shape code, row by row. Code 0, code 16 and
 * numbers outside the table, such as 99 and -1, answer nullopt rather than some fallback cursor.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/properties/pointer_shape.h"

using namespace pelmora;

TEST(PointerShape, EachCodeShowsItsSystemCursor) {
    // Codes may share a cursor: 1 and 4 both answer 32512, 5 and 15 both answer 32646.
    struct Case {
        int16_t code;
        std::optional<uint16_t> cursor;
    } const cases[] = {
        {0, std::nullopt}, {1, 32512},         {2, 32515},         {3, 32513},         {4, 32512},
        {5, 32646},        {6, 32643},         {7, 32645},         {8, 32642},         {9, 32644},
        {10, 32516},       {11, 32514},        {12, 32648},        {13, 32650},        {14, 32651},
        {15, 32646},       {16, std::nullopt}, {99, std::nullopt}, {-1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SystemCursorOfPointerShape(c.code), c.cursor);
    }
}
