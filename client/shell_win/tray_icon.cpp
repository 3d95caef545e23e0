/*
 * Keeps one NOTIFYICONDATAW between calls, so that Restore can send the window, icon and tip
 * again; uFlags selects the fields that each call passes to the shell.
 */
#include "client/shell_win/tray_icon.h"

#include <algorithm>
#include <string>

#include "client/shell/shell_contract.h"
#include "client/shell/tip_text.h"

namespace pelmora::traydesk {

bool TrayIcon::Add(HWND window, HICON icon) {
    Remove();
    data_ = {};
    data_.cbSize = sizeof data_;
    data_.hWnd = window;
    data_.uID = 0;
    data_.uFlags = NIF_MESSAGE | NIF_ICON;
    data_.uCallbackMessage = kTrayCallbackMessage;
    data_.hIcon = icon;
    hasTip_ = false;
    return icon_.Add(data_);
}

bool TrayIcon::SetTip(std::wstring_view tip) {
    const std::wstring fitted = FitTipText(tip, std::size(data_.szTip));
    std::fill(std::begin(data_.szTip), std::end(data_.szTip), L'\0');
    std::copy(fitted.begin(), fitted.end(), data_.szTip);
    // Set even while no icon is shown, so a later Restore brings the tip along.
    hasTip_ = true;
    if (!icon_.shown()) return false;
    data_.uFlags = NIF_TIP;
    return icon_.Modify(data_);
}

bool TrayIcon::Restore() {
    // The window is null until Add has run once.
    if (!data_.hWnd) return false;
    data_.uFlags = NIF_MESSAGE | NIF_ICON | (hasTip_ ? NIF_TIP : 0);
    return icon_.Add(data_);
}

void TrayIcon::Remove() { icon_.Remove(); }

}  // namespace pelmora::traydesk
