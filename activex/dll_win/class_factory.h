#pragma once
// Class object that makes the library's scriptable objects.
#include <windows.h>
#include <unknwn.h>

#include <atomic>

#include "common/win/com_owners.h"

namespace pelmora {

using CreateFunction = HRESULT (*)(REFIID riid, void** object);

class ClassFactory final : public IClassFactory {
public:
    static HRESULT Create(CreateFunction create, REFIID riid, void** object);
    // LockServer count of the process.
    static long Locks();

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    template <typename Object, typename... Arguments>
    friend Microsoft::WRL::ComPtr<Object> MakeComObject(Arguments&&... arguments);
    explicit ClassFactory(CreateFunction create) : create_(create) {}
    std::atomic<ULONG> references_{1};
    CreateFunction create_;
};

}  // namespace pelmora
