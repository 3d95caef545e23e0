#include "common/win/module.h"

#include <atomic>

// The linker's symbol at the start of every image: its address is the module's handle, with no
// call that could fail and no reference count to keep.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace pelmora {

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

namespace {
std::atomic<long> g_moduleLocks{0};
}  // namespace

ModuleLock::ModuleLock() { ++g_moduleLocks; }
ModuleLock::~ModuleLock() { --g_moduleLocks; }

long ModuleLocks() { return g_moduleLocks.load(); }

}  // namespace pelmora
