/*
 * Holds the library's shared state behind accessor functions. The two counts are atomic because
 * objects and locks can come and go on different threads; the rest is plain data.
 */
#include "drv/printui_win/plugin_module.h"

#include <atomic>

namespace pelmora::printui {
namespace {
HINSTANCE g_module = nullptr;
std::atomic<long> g_objects{0};
std::atomic<long> g_locks{0};
DocumentSheet g_sheet;
bool g_initialising = false;
}  // namespace

void SetPluginModule(HINSTANCE module) { g_module = module; }
HINSTANCE PluginModule() { return g_module; }

void CountObjectMade() { ++g_objects; }
void CountObjectDeleted() { --g_objects; }
long LiveObjects() { return g_objects.load(); }

void LockPluginModule(bool lock) {
    if (lock)
        ++g_locks;
    else
        --g_locks;
}
long ModuleLocks() { return g_locks.load(); }

// Returned by reference: AddDocumentPages assigns through it and the Page Settings page reads it.
DocumentSheet& CurrentDocumentSheet() { return g_sheet; }
bool& PagesInitialising() { return g_initialising; }

}  // namespace pelmora::printui
