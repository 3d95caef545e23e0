#pragma once
// The object handed to an HTTP request as its onreadystatechange callback. The request calls
// its default member (dispatch id 0) on every state change; the relay passes that on to its
// owner until it is detached (an aborting request still calls back, re-entrantly).
#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <functional>

#include "common/win/com_object.h"
#include "common/win/com_owners.h"

namespace pelmora {

class ReadyStateRelay final : public ComObject<IDispatch> {
public:
    static Microsoft::WRL::ComPtr<ReadyStateRelay> Create(std::function<void()> onStateChange);

    void Detach() { onStateChange_ = nullptr; }

    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override;

private:
    template <typename Object, typename... Arguments>
    friend Microsoft::WRL::ComPtr<Object> MakeComObject(Arguments&&... arguments);
    explicit ReadyStateRelay(std::function<void()> onStateChange) : onStateChange_(std::move(onStateChange)) {}
    void* InterfaceOf(REFIID riid) noexcept override;
    std::function<void()> onStateChange_;
};

}  // namespace pelmora
