// The colour dialog's custom colours: sixteen places, and nothing outside them.
#include <gtest/gtest.h>

#include "activex/upload_control/dialogs/custom_colors.h"

using namespace pelmora;

namespace {

// Place i holds i in its red, green and blue bytes, so a read from the wrong place shows: place 7
// is 0x070707, place 15 is 0x0F0F0F.
CustomColors::Colours Numbered() {
    CustomColors::Colours colours{};
    for (size_t i = 0; i < colours.size(); ++i) colours[i] = 0x010101u * static_cast<uint32_t>(i);
    return colours;
}

}  // namespace

TEST(CustomColors, IndexesFrom0To15ReadAndWriteAndOthersDoNothing) {
    CustomColors colours(Numbered());
    struct Case {
        int32_t index;
        std::optional<uint32_t> before;
        std::optional<uint32_t> after;  // after Set(index, 0x123456)
    } const cases[] = {
        {0, 0u, 0x123456u},
        {15, 0x0F0F0Fu, 0x123456u},
        {7, 0x070707u, 0x123456u},
        {-1, std::nullopt, std::nullopt},
        {16, std::nullopt, std::nullopt},
        {INT32_MIN, std::nullopt, std::nullopt},
    };
    // The cases share one object and their writes pile up, so an index may stand in the table
    // once: a second row for 7 would find 0x123456 there as its `before`.
    for (const Case& c : cases) {
        EXPECT_EQ(colours.Get(c.index), c.before) << c.index;
        colours.Set(c.index, 0x123456);
        EXPECT_EQ(colours.Get(c.index), c.after) << c.index;
    }
    // The writes outside changed none of the sixteen.
    CustomColors::Colours expected = Numbered();
    // These are the three valid indexes of the table; a valid index added there has to be added
    // here too.
    expected[0] = expected[15] = expected[7] = 0x123456;
    EXPECT_EQ(colours.All(), expected);
}
