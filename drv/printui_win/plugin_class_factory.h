#pragma once
// The class object that makes the plug-in object for the core printer driver.
#include <windows.h>
#include <unknwn.h>

#include <wrl/client.h>

#include "common/win/com_object.h"
#include "common/win/com_owners.h"

namespace pelmora::printui {

class PrintUiClassFactory final : public ComObject<IClassFactory> {
public:
    // A new class object asked for `riid`; the answer of its QueryInterface.
    static HRESULT Create(REFIID riid, void** object);

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    template <typename Object, typename... Arguments>
    friend Microsoft::WRL::ComPtr<Object> pelmora::MakeComObject(Arguments&&... arguments);
    PrintUiClassFactory();
    ~PrintUiClassFactory() override;
    void* InterfaceOf(REFIID riid) noexcept override;
};

}  // namespace pelmora::printui
