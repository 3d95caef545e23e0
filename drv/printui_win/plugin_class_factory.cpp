/*
 * Gives out the class object and, through CreateInstance, the plug-in object. Each factory counts
 * itself among the live objects, while LockServer moves a separate lock count.
 */
#include "drv/printui_win/plugin_class_factory.h"

#include "drv/printui_win/plugin_call.h"
#include "drv/printui_win/plugin_module.h"
#include "drv/printui_win/print_ui_plugin.h"

namespace pelmora::printui {

PrintUiClassFactory::PrintUiClassFactory() { CountObjectMade(); }
PrintUiClassFactory::~PrintUiClassFactory() { CountObjectDeleted(); }

HRESULT PrintUiClassFactory::Create(REFIID riid, void** object) {
    // The temporary pointer drops its own reference after the query, so the caller holds the only
    // one, and a refused interface deletes the new object.
    return PluginCall([&] { return MakeComObject<PrintUiClassFactory>()->QueryInterface(riid, object); });
}

void* PrintUiClassFactory::InterfaceOf(REFIID riid) noexcept {
    return riid == IID_IUnknown || riid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
}

STDMETHODIMP PrintUiClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Checked after the output is cleared, so a refusal leaves a null pointer.
    if (outer) return CLASS_E_NOAGGREGATION;
    return PrintUiPlugin::Create(riid, object);
}

STDMETHODIMP PrintUiClassFactory::LockServer(BOOL lock) {
    LockPluginModule(lock != FALSE);
    return S_OK;
}

}  // namespace pelmora::printui
