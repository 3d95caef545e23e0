/*
 * Walks the handover through loading, pointer entry and leave, comparing the host's copy of the
 * text with the button's own. An entry moves the text to the button and a leave copies it back, so
 * a text set in between has to wait for the leave.
 */
#include <gtest/gtest.h>

#include "activex/controls/themed_button/tooltip/tooltip_text.h"

using namespace pelmora;

TEST(TooltipTextHandover, TheHostsTextIsBlankWhileTheButtonShowsIt) {
    TooltipTextHandover text;
    text.Load(L"stored");
    EXPECT_EQ(text.HostText(), L"stored");
    EXPECT_EQ(text.OwnText(), L"stored");

    text.TakeOver();  // the pointer entered
    EXPECT_EQ(text.HostText(), L"");
    EXPECT_EQ(text.OwnText(), L"stored");
    text.TakeOver();  // a second entry without a leave does not lose the text
    EXPECT_EQ(text.OwnText(), L"stored");
    text.GiveBack();  // the pointer left
    EXPECT_EQ(text.HostText(), L"stored");
    EXPECT_EQ(text.OwnText(), L"stored");
}

TEST(TooltipTextHandover, SettingTheButtonsTextReachesTheHostUnlessTheButtonHoldsIt) {
    TooltipTextHandover text;
    text.Load(L"old");
    text.SetOwnText(L"new");
    EXPECT_EQ(text.HostText(), L"new");
    EXPECT_EQ(text.OwnText(), L"new");

    text.TakeOver();
    text.SetOwnText(L"newer");
    EXPECT_EQ(text.HostText(), L"");
    EXPECT_EQ(text.OwnText(), L"newer");
    text.GiveBack();
    EXPECT_EQ(text.HostText(), L"newer");

    // Only the host's copy changes here; the button's own still says "newer" until the next entry
    // copies the host's text over it.
    text.SetHostText(L"host's");
    text.TakeOver();
    EXPECT_EQ(text.OwnText(), L"host's");
}
