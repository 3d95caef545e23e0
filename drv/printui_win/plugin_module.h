#pragma once
// The plug-in library's module state: its handle, the live objects and server locks that decide
// whether it may be unloaded, and what the document property sheet hands to the Page Settings page.
#include <windows.h>

namespace pelmora::printui {

void SetPluginModule(HINSTANCE module);
HINSTANCE PluginModule();

// Counted by the plug-in objects and class factories as they are made and deleted.
void CountObjectMade();
void CountObjectDeleted();
long LiveObjects();

void LockPluginModule(bool lock);
long ModuleLocks();

// The public DEVMODE and printer of the last document property sheet the plug-in was shown in.
// One sheet of the plug-in is open at a time, so this is not locked.
struct DocumentSheet {
    DEVMODEW* publicDevmode = nullptr;
    HANDLE printer = nullptr;
};
DocumentSheet& CurrentDocumentSheet();

// On while a page fills its own controls, so that the change notices this causes mark nothing changed.
bool& PagesInitialising();

}  // namespace pelmora::printui
