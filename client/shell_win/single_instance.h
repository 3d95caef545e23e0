#pragma once
// One traydesk per user session: the first holds a named marker; a later one asks it to come
// forward and ends.
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora::traydesk {

class SingleInstance {
public:
    // Takes the session's marker, or finds it taken. Throws WinError when it can do neither.
    SingleInstance();
    bool first() const { return first_; }

private:
    UniqueKernelHandle marker_;
    bool first_ = false;
};

// Asks the running instance's window to come forward, waiting up to `waitMilliseconds` for the
// window to exist (the first instance may still be starting). False when no window appeared.
bool BringRunningInstanceForward(DWORD waitMilliseconds);

}  // namespace pelmora::traydesk
