#pragma once
// The one connection point of a control: the page's sinks of its event interface, called in
// the order they were advised. It lives inside the control and shares its reference count, so
// a sink holding the point holds the control.
#include <windows.h>
#include <ocidl.h>
#include <wrl/client.h>

#include <string>
#include <utility>
#include <vector>

namespace pelmora {

class EventConnectionPoint final : public IConnectionPoint {
public:
    // `owner` and `container` are the control itself; `eventInterface` the id of its event interface.
    EventConnectionPoint(IUnknown* owner, IConnectionPointContainer* container, const IID& eventInterface)
        : owner_(owner), container_(container), eventInterface_(eventInterface) {}

    // Calls the member `id` of every sink with these text arguments (in the order of declaration).
    // A failing handler does not stop the control: its result is ignored.
    void Fire(DISPID id, const std::vector<std::wstring>& arguments);
    // Lets every sink go (the control is closing).
    void DisconnectAll() { sinks_.clear(); }
    size_t SinkCount() const { return sinks_.size(); }

    // IUnknown, answered by the control
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override { return owner_->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return owner_->Release(); }

    // IConnectionPoint
    STDMETHODIMP GetConnectionInterface(IID* id) override;
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override;
    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override;
    STDMETHODIMP Unadvise(DWORD cookie) override;
    STDMETHODIMP EnumConnections(IEnumConnections** connections) override;

private:
    IUnknown* owner_;
    IConnectionPointContainer* container_;
    IID eventInterface_;
    std::vector<std::pair<DWORD, Microsoft::WRL::ComPtr<IDispatch>>> sinks_;
    DWORD nextCookie_ = 1;
};

}  // namespace pelmora
