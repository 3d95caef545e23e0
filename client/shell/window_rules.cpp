/*
 * Holds the window's rules as pure functions of their arguments, with no window handle or stored
 * state, so they can be tested without a window.
 */
#include "client/shell/window_rules.h"

namespace pelmora::traydesk {

WindowState ShownStateFor(ShellMode mode) {
    return mode == ShellMode::kBrowser ? WindowState::kMaximised : WindowState::kNormal;
}

bool IsTrayCommandEnabled(TrayCommand command, WindowState state) {
    switch (command) {
        case TrayCommand::kRestore:
            // True for minimised as well as maximised, since both can go back to normal.
            return state != WindowState::kNormal;
        case TrayCommand::kMove:
        case TrayCommand::kSize:
            return state == WindowState::kNormal;
        case TrayCommand::kMinimise:
            return state != WindowState::kMinimised;
        case TrayCommand::kMaximise:
            return state != WindowState::kMaximised;
        case TrayCommand::kChangeAddress:
        case TrayCommand::kExit:
            return true;
        case TrayCommand::kNone:
            break;
    }
    // Separators end here, as would a number that is no command.
    return false;
}

}  // namespace pelmora::traydesk
