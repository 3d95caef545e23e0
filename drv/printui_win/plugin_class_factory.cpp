#include "drv/printui_win/plugin_class_factory.h"

#include "drv/printui_win/plugin_call.h"
#include "drv/printui_win/plugin_module.h"
#include "drv/printui_win/print_ui_plugin.h"

namespace pelmora::printui {

PrintUiClassFactory::PrintUiClassFactory() { CountObjectMade(); }
PrintUiClassFactory::~PrintUiClassFactory() { CountObjectDeleted(); }

HRESULT PrintUiClassFactory::Create(REFIID riid, void** object) {
    return PluginCall([&] { return MakeComObject<PrintUiClassFactory>()->QueryInterface(riid, object); });
}

STDMETHODIMP PrintUiClassFactory::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) PrintUiClassFactory::AddRef() { return ++references_; }

STDMETHODIMP_(ULONG) PrintUiClassFactory::Release() {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
}

STDMETHODIMP PrintUiClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return PrintUiPlugin::Create(riid, object);
}

STDMETHODIMP PrintUiClassFactory::LockServer(BOOL lock) {
    LockPluginModule(lock != FALSE);
    return S_OK;
}

}  // namespace pelmora::printui
