#include "activex/core/upload_win/ready_state_relay.h"

#include <new>

#include "activex/core/general_win/com_errors.h"

namespace pelmora {

Microsoft::WRL::ComPtr<ReadyStateRelay> ReadyStateRelay::Create(std::function<void()> onStateChange) {
    return MakeComObject<ReadyStateRelay>(std::move(onStateChange));
}

void* ReadyStateRelay::InterfaceOf(REFIID riid) noexcept {
    return riid == IID_IUnknown || riid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
}

STDMETHODIMP ReadyStateRelay::GetTypeInfoCount(UINT* count) {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

STDMETHODIMP ReadyStateRelay::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP ReadyStateRelay::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
    if (!names || !ids) return E_POINTER;
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (count == 1 && _wcsicmp(names[0], L"OnReadyStateChange") == 0) {
        ids[0] = DISPID_VALUE;
        return S_OK;
    }
    return DISP_E_UNKNOWNNAME;
}

STDMETHODIMP ReadyStateRelay::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) {
    if (id != DISPID_VALUE) return DISP_E_MEMBERNOTFOUND;
    if (result) VariantInit(result);
    // The request calls in on its own: a failure is recorded in the shared error text.
    return GuardedCallback<HRESULT>(E_FAIL, [&] {
        // A copy: the owner may detach (and so clear the member) from inside the call.
        if (std::function<void()> notify = onStateChange_) notify();
        return S_OK;
    });
}

}  // namespace pelmora
