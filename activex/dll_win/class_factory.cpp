/*
 * Makes class objects that each wrap one create function, and keeps one lock count for the whole
 * process. Create hands out the class object itself; CreateInstance later calls the wrapped
 * function to make the real object.
 */
#include "activex/dll_win/class_factory.h"

#include <wrl/client.h>

#include <atomic>
#include <new>

#include "activex/core/general_win/com_errors.h"

namespace pelmora {
namespace {
std::atomic<long> g_locks{0};
}

long ClassFactory::Locks() { return g_locks.load(); }

HRESULT ClassFactory::Create(CreateFunction create, REFIID riid, void** object) {
    try {
        // The temporary owner drops its reference at the end of the statement, so the factory
        // lives on only through the one QueryInterface gave out. An unsupported `riid` therefore
        // frees it at once.
        return MakeComObject<ClassFactory>(create)->QueryInterface(riid, object);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

void* ClassFactory::InterfaceOf(REFIID riid) noexcept {
    return riid == IID_IUnknown || riid == IID_IClassFactory ? static_cast<IClassFactory*>(this) : nullptr;
}

STDMETHODIMP ClassFactory::CreateInstance(IUnknown* outer, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // An exception from the create function becomes a failed call here instead of crossing the COM
    // boundary.
    return GuardedCall(IID_IClassFactory, [&] { return create_(riid, object); });
}

STDMETHODIMP ClassFactory::LockServer(BOOL lock) {
    if (lock)
        ++g_locks;
    else
        --g_locks;
    return S_OK;
}

}  // namespace pelmora
