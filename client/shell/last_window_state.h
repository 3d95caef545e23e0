#pragma once
// The window's last state other than minimised, kept as the window changes: written when the window
// is made and at every change of its size. Nothing in the program reads it.
#include "client/shell/window_rules.h"

namespace pelmora::traydesk {

class LastWindowState {
public:
    // When the window is made: normal for a minimised window, its state otherwise.
    void AtLoad(WindowState state);
    // At a change of the window's size: its state, unless minimised, which keeps the last one.
    void AtResize(WindowState state);
    WindowState LastState() const { return lastState_; }

private:
    WindowState lastState_ = WindowState::kNormal;
};

}  // namespace pelmora::traydesk
