#pragma once
// The module (program or library) that this code is linked into.
#include <windows.h>

namespace pelmora {

// The instance handle of the executable or DLL that holds the calling code.
HINSTANCE ThisModule();

// A hold on the module's code while it lives: whatever the system may still call into (a window or
// subclass whose procedure is the module's, with the timers that tick into it) keeps one, so that a
// library does not tell its host that it may be unloaded (DllCanUnloadNow) while that can happen.
class ModuleLock {
public:
    ModuleLock();
    ~ModuleLock();
    ModuleLock(const ModuleLock&) = delete;
    ModuleLock& operator=(const ModuleLock&) = delete;
};

// The module's locks held now, on every thread.
long ModuleLocks();

}  // namespace pelmora
