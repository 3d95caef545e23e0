/*
 * Loads the plug-in DLL, looks up its two COM exports by name and makes class factories and
 * plug-in objects from them for the tests. A test checks loaded() first, because the other calls
 * go through the export pointers unchecked. Plugin() gets its object from Factory(), which goes
 * through GetClassObject().
 */
#pragma once
// The plug-in library loaded as the core printer driver loads it, for the tests that play the
// driver: its two exports, its class object and a new plug-in object.
#include <gtest/gtest.h>

#include <windows.h>

#include <wrl/client.h>

#include <string>

#include "common/win/owners.h"
#include "drv/printui_win/oem_ui_interfaces.h"
#include "tests/support/wine_path.h"

namespace pelmora::printui::testing {

class PluginLibrary {
public:
    using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
    using CanUnloadNowFunction = HRESULT(STDAPICALLTYPE*)();

    PluginLibrary() : module_(LoadLibraryW(pelmora::testing::WinePath(PELMORA_PRINTUI_DLL).c_str())) {
        // After a failed load both pointers keep their null defaults and loaded() answers false.
        if (!module_) return;
        getClassObject_ = reinterpret_cast<GetClassObjectFunction>(GetProcAddress(module_.get(), "DllGetClassObject"));
        canUnloadNow_ = reinterpret_cast<CanUnloadNowFunction>(GetProcAddress(module_.get(), "DllCanUnloadNow"));
    }
    bool loaded() const { return module_ && getClassObject_ && canUnloadNow_; }
    HMODULE module() const { return module_.get(); }

    HRESULT GetClassObject(REFCLSID clsid, REFIID riid, void** object) const {
        return getClassObject_(clsid, riid, object);
    }
    HRESULT CanUnloadNow() const { return canUnloadNow_(); }

    Microsoft::WRL::ComPtr<IClassFactory> Factory() const {
        Microsoft::WRL::ComPtr<IClassFactory> factory;
        // EXPECT and not ASSERT, since a fatal assertion cannot stand in a function that returns a
        // value; on failure the caller gets a null pointer and must check for it.
        EXPECT_EQ(GetClassObject(kPluginClassId, IID_IClassFactory, reinterpret_cast<void**>(factory.GetAddressOf())),
                  S_OK);
        return factory;
    }
    Microsoft::WRL::ComPtr<IPrintOemUI> Plugin() const {
        Microsoft::WRL::ComPtr<IPrintOemUI> plugin;
        if (const auto factory = Factory()) {
            EXPECT_EQ(factory->CreateInstance(nullptr, kIidPrintOemUi, reinterpret_cast<void**>(plugin.GetAddressOf())),
                      S_OK);
        }
        return plugin;
    }

private:
    // The code of the objects handed out lies in this module, so they have to be released while it
    // is loaded.
    UniqueModule module_;
    GetClassObjectFunction getClassObject_ = nullptr;
    CanUnloadNowFunction canUnloadNow_ = nullptr;
};

}  // namespace pelmora::printui::testing
