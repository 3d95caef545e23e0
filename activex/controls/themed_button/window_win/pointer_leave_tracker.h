#pragma once
// Asks the system to post WM_MOUSELEAVE to a window once the pointer has left it: through the
// system's TrackMouseEvent, or, where the system's user32 lacks it, through the common controls'
// _TrackMouseEvent, which does the same.
#include <windows.h>

#include <optional>

#include "common/win/exported_function.h"

namespace pelmora {

// Whether `library` exports `function`, as HasExportedFunction answers it; tests answer for an
// older system.
using ExportQuery = bool (*)(const char* function, const wchar_t* library);

class PointerLeaveTracker {
public:
    enum class Source { kNone, kSystem, kCommonControls };

    // Chooses the system's tracker, else the common controls' one, else none.
    explicit PointerLeaveTracker(ExportQuery exports = HasExportedFunction);

    Source source() const { return source_; }
    // Asks for WM_MOUSELEAVE for `window`; false when there is no tracker or it refused.
    bool TrackLeave(HWND window) const;

private:
    Source source_ = Source::kNone;
    std::optional<LibraryFunction> commonTracker_;  // held loaded while the tracker lives
};

}  // namespace pelmora
