#pragma once
// The program's icon in the notification area, with its tip; the shell reports mouse events on it
// to the window as kTrayCallbackMessage. Removed at the latest when the owner goes.
#include <windows.h>
#include <shellapi.h>

#include <string_view>

#include "common/win/shell_owners.h"

namespace pelmora::traydesk {

class TrayIcon {
public:
    TrayIcon() = default;
    TrayIcon(const TrayIcon&) = delete;
    TrayIcon& operator=(const TrayIcon&) = delete;

    // Adds the icon for `window`. False when the shell refused: the program then works on
    // without an icon.
    bool Add(HWND window, HICON icon);
    // Sets the tip, cut to the shell's field.
    bool SetTip(std::wstring_view tip);
    // Adds the icon again, tip included, after the notification area was re-created.
    bool Restore();
    void Remove();

private:
    NOTIFYICONDATAW data_ = {};
    bool hasTip_ = false;
    NotifyAreaIcon icon_;
};

}  // namespace pelmora::traydesk
