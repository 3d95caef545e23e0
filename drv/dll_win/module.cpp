// Entry points of the printer settings plug-in library that the core printer driver loads.
#include <windows.h>

#include "drv/printui_win/oem_ui_interfaces.h"
#include "drv/printui_win/plugin_class_factory.h"
#include "drv/printui_win/plugin_module.h"

using namespace pelmora::printui;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) SetPluginModule(module);
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (clsid != kPluginClassId) return CLASS_E_CLASSNOTAVAILABLE;
    return PrintUiClassFactory::Create(riid, object);
}

STDAPI DllCanUnloadNow() { return LiveObjects() == 0 && ModuleLocks() == 0 ? S_OK : S_FALSE; }
