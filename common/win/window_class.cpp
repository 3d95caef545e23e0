#include "common/win/window_class.h"

namespace pelmora {

bool RegisterWindowClass(const wchar_t* name, WNDPROC procedure, const WindowClassLook& look) noexcept {
    const HINSTANCE module = ThisModule();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (GetClassInfoExW(module, name, &windowClass)) {
        if (windowClass.lpfnWndProc == procedure) return true;
        // Left by an earlier load of this module: its procedure is gone. Fails only while a window
        // of the old class lives, and none outlives the code it ran.
        UnregisterClassW(name, module);
    }
    windowClass = WNDCLASSEXW{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = look.style;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = module;
    windowClass.hIcon = look.icon;
    windowClass.hCursor = look.cursor;
    windowClass.hbrBackground = look.background;
    windowClass.lpszClassName = name;
    windowClass.hIconSm = look.smallIcon;
    return RegisterClassExW(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterWindowClass(const wchar_t* name) noexcept { UnregisterClassW(name, ThisModule()); }

}  // namespace pelmora
