// Removing the last item of a window's system menu: that window's menu loses it, others keep it.
#include <gtest/gtest.h>

#include <windows.h>

#include "client/shell_win/system_menu.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora::traydesk {
namespace {

UniqueWindow NewWindow(DWORD style) {
    return UniqueWindow(CreateWindowExW(0, L"STATIC", L"traydesk system menu test", style, 0, 0, 200, 100, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr));
}

TEST(RemoveLastSystemMenuItem, TheLastItemGoesFromThisWindowsMenuOnly) {
    const UniqueWindow window = NewWindow(WS_OVERLAPPEDWINDOW);
    const UniqueWindow other = NewWindow(WS_OVERLAPPEDWINDOW);
    ASSERT_TRUE(window && other);
    const HMENU menu = GetSystemMenu(window.get(), FALSE);
    ASSERT_TRUE(menu);
    const int count = GetMenuItemCount(menu);
    ASSERT_GT(count, 1);
    // Close on Windows; Wine adds an item of its own after it.
    const UINT last = GetMenuItemID(menu, count - 1);
    const UINT beforeLast = GetMenuItemID(menu, count - 2);

    RemoveLastSystemMenuItem(window.get());
    const HMENU changed = GetSystemMenu(window.get(), FALSE);
    EXPECT_EQ(GetMenuItemCount(changed), count - 1);
    EXPECT_EQ(GetMenuState(changed, last, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuItemID(changed, count - 2), beforeLast);
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(other.get(), FALSE)), count);
    EXPECT_EQ(GetMenuItemID(GetSystemMenu(other.get(), FALSE), count - 1), last);

    RemoveLastSystemMenuItem(window.get());  // and again: the item before it
    EXPECT_EQ(GetMenuItemCount(GetSystemMenu(window.get(), FALSE)), count - 2);
}

TEST(RemoveLastSystemMenuItem, AWindowWithoutASystemMenuIsAFailure) {
    const UniqueWindow window = NewWindow(WS_POPUP);
    ASSERT_TRUE(window);
    EXPECT_THROW(RemoveLastSystemMenuItem(window.get()), WinError);
}

}  // namespace
}  // namespace pelmora::traydesk
