/*
 * Chooses where leave messages come from once, at construction, and asks that source for as long
 * as the tracker lives. A request covers a single WM_MOUSELEAVE: the system drops it once the
 * message is generated, so it has to be made again for the next entry.
 */
#include "activex/controls/themed_button/window_win/pointer_leave_tracker.h"

#include <commctrl.h>

namespace pelmora {

PointerLeaveTracker::PointerLeaveTracker(ExportQuery exports) {
    if (exports("TrackMouseEvent", L"User32")) {
        source_ = Source::kSystem;
    } else if (exports("_TrackMouseEvent", L"Comctl32")) {
        commonTracker_.emplace(L"Comctl32", "_TrackMouseEvent");
        // A library that was there when asked but cannot be loaded now leaves no tracker.
        if (*commonTracker_) source_ = Source::kCommonControls;
    }
}

bool PointerLeaveTracker::TrackLeave(HWND window) const {
    // The last member is the hover time, which a request for TME_LEAVE alone does not use.
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    switch (source_) {
        case Source::kSystem:
            return TrackMouseEvent(&track) != FALSE;
        case Source::kCommonControls:
            // commonTracker_ holds a loaded function here, because the constructor sets
            // kCommonControls only after checking it.
            return commonTracker_->As<decltype(&_TrackMouseEvent)>()(&track) != FALSE;
        case Source::kNone:
            break;
    }
    return false;
}

}  // namespace pelmora
