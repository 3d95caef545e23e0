// The tray menu: its items, and which of them each window state enables.
#include <gtest/gtest.h>

#include <string>

#include "client/shell/window_rules.h"

namespace pelmora::traydesk {
namespace {

// Joins the captions into one string, so a moved, missing or renamed item and a misplaced
// separator all fail the same comparison.
TEST(TrayMenu, ItemsInTheirOrder) {
    std::wstring joined;
    // The wstring around the bar is needed: the conditional yields a plain pointer, and two
    // pointers cannot be added.
    for (const TrayMenuItem& item : kTrayMenu) joined += (item.caption ? item.caption : L"-") + std::wstring(L"|");
    EXPECT_EQ(joined, L"还原(&R)|移动(&M)|大小(&S)|最小化(&N)|最大化(&X)|-|更改登陆地址|-|退出(&C)|");
}

TEST(TrayMenu, EnabledItemsFollowTheWindowState) {
    using C = TrayCommand;
    using S = WindowState;
    struct Case {
        S state;
        bool maximise, minimise, move, restore, size;
    };
    // Each row lists maximise, minimise, move, restore and size in that order; a minimised window,
    // for example, allows just maximise and restore.
    const Case cases[] = {
        {S::kMinimised, true, false, false, true, false},
        {S::kMaximised, false, true, false, true, false},
        {S::kNormal, true, true, true, false, true},
    };
    for (const Case& c : cases) {
        // A scoped enumeration does not print by itself, so failures show the state's number.
        const int state = static_cast<int>(c.state);
        EXPECT_EQ(IsTrayCommandEnabled(C::kMaximise, c.state), c.maximise) << state;
        EXPECT_EQ(IsTrayCommandEnabled(C::kMinimise, c.state), c.minimise) << state;
        EXPECT_EQ(IsTrayCommandEnabled(C::kMove, c.state), c.move) << state;
        EXPECT_EQ(IsTrayCommandEnabled(C::kRestore, c.state), c.restore) << state;
        EXPECT_EQ(IsTrayCommandEnabled(C::kSize, c.state), c.size) << state;
        // These two commands and the separator's kNone have no column in the table, as their
        // answer is the same in each state.
        EXPECT_TRUE(IsTrayCommandEnabled(C::kChangeAddress, c.state)) << state;
        EXPECT_TRUE(IsTrayCommandEnabled(C::kExit, c.state)) << state;
        EXPECT_FALSE(IsTrayCommandEnabled(C::kNone, c.state)) << state;
    }
}

TEST(ShownState, BrowserMaximisedEntryNormal) {
    EXPECT_EQ(ShownStateFor(ShellMode::kBrowser), WindowState::kMaximised);
    EXPECT_EQ(ShownStateFor(ShellMode::kEntry), WindowState::kNormal);
}

}  // namespace
}  // namespace pelmora::traydesk
