#pragma once
// Changes to a window's system menu (the menu of its icon in the title bar).
#include <windows.h>

namespace pelmora::traydesk {

// Removes the last item of `window`'s system menu (Close, on a standard window of Windows); a menu
// without items stays as it is. Throws WinError when the window has no system menu or the item stays.
void RemoveLastSystemMenuItem(HWND window);

}  // namespace pelmora::traydesk
