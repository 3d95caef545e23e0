#include "client/shell_win/system_menu.h"

#include "common/win/win_error.h"

namespace pelmora::traydesk {

void RemoveLastSystemMenuItem(HWND window) {
    // The window's own copy of the system menu: it is made here if the window still shares the
    // standard one, so other windows keep their items.
    const HMENU menu = ThrowLastErrorIfNull(GetSystemMenu(window, FALSE), L"GetSystemMenu");
    const int count = GetMenuItemCount(menu);
    ThrowLastErrorIf(count < 0, L"GetMenuItemCount");
    if (count == 0) return;
    ThrowLastErrorIf(!RemoveMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION), L"RemoveMenu");
}

}  // namespace pelmora::traydesk
