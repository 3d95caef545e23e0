/*
 * Declares a single class object type that can serve different classes: the create function handed
 * to it decides what CreateInstance makes, so another class needs no factory type of its own.
 */
#pragma once
// Class object that makes the library's scriptable objects.
#include <windows.h>
#include <unknwn.h>

#include "common/win/com_object.h"
#include "common/win/com_owners.h"

namespace pelmora {

using CreateFunction = HRESULT (*)(REFIID riid, void** object);

class ClassFactory final : public ComObject<IClassFactory> {
public:
    static HRESULT Create(CreateFunction create, REFIID riid, void** object);
    // LockServer count of the process.
    static long Locks();

    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    // The constructor is private, so MakeComObject can build a factory only as a friend; this
    // declaration has to match the template's own.
    template <typename Object, typename... Arguments>
    friend Microsoft::WRL::ComPtr<Object> MakeComObject(Arguments&&... arguments);
    explicit ClassFactory(CreateFunction create) : create_(create) {}
    void* InterfaceOf(REFIID riid) noexcept override;
    CreateFunction create_;
};

}  // namespace pelmora
