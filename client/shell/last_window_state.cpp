/*
 * Both writers keep minimised out of the field: loading turns it into normal, resizing ignores it.
 */
#include "client/shell/last_window_state.h"

namespace pelmora::traydesk {

void LastWindowState::AtLoad(WindowState state) {
    lastState_ = state == WindowState::kMinimised ? WindowState::kNormal : state;
}

void LastWindowState::AtResize(WindowState state) {
    if (state != WindowState::kMinimised) lastState_ = state;
}

}  // namespace pelmora::traydesk
