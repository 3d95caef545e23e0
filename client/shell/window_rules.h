#pragma once
// The tray menu and the window states it depends on.
namespace pelmora::traydesk {

enum class WindowState { kNormal, kMinimised, kMaximised };

// Entry mode: the address box and its button; browser mode: the web application.
enum class ShellMode { kEntry, kBrowser };

// The state in which a hidden window comes back in each mode: the browser maximised, the small
// address-entry form at its normal size.
WindowState ShownStateFor(ShellMode mode);

// Commands of the tray menu; their values are the menu item identifiers.
enum class TrayCommand {
    kNone = 0,  // a separator
    kRestore = 101,
    kMove,
    kSize,
    kMinimise,
    kMaximise,
    kChangeAddress,
    kExit,
};

struct TrayMenuItem {
    TrayCommand command;
    const wchar_t* caption;  // null for a separator
};

inline constexpr TrayMenuItem kTrayMenu[] = {
    {TrayCommand::kRestore, L"还原(&R)"},
    {TrayCommand::kMove, L"移动(&M)"},
    {TrayCommand::kSize, L"大小(&S)"},
    {TrayCommand::kMinimise, L"最小化(&N)"},
    {TrayCommand::kMaximise, L"最大化(&X)"},
    {TrayCommand::kNone, nullptr},
    {TrayCommand::kChangeAddress, L"更改登陆地址"},
    {TrayCommand::kNone, nullptr},
    {TrayCommand::kExit, L"退出(&C)"},
};

// Whether a command makes sense in the window's state (restore only when not normal, move and
// size only when normal, ...). Changing the address and exiting always do.
bool IsTrayCommandEnabled(TrayCommand command, WindowState state);

}  // namespace pelmora::traydesk
