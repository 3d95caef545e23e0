#include "activex/upload_control/control_win/event_connection_point.h"

#include <olectl.h>

#include "activex/core/general_win/com_errors.h"
#include "common/win/com_owners.h"
#include "common/win/win_text.h"

namespace pelmora {

void EventConnectionPoint::Fire(DISPID id, const std::vector<std::wstring>& arguments) {
    // A handler may advise or unadvise while it runs: the sinks of this moment are called.
    const auto sinks = sinks_;
    for (const auto& [cookie, sink] : sinks) {
        // Arguments travel last first. Each call gets fresh texts: a handler may keep or change them.
        std::vector<UniqueBstr> texts;
        std::vector<VARIANT> values(arguments.size());
        for (size_t i = 0; i < arguments.size(); ++i) {
            texts.emplace_back(ToBstr(arguments[arguments.size() - 1 - i]));
            if (!texts.back().get() && !arguments[arguments.size() - 1 - i].empty())
                ThrowIfFailed(E_OUTOFMEMORY, L"Event argument");
            VariantInit(&values[i]);
            values[i].vt = VT_BSTR;
            values[i].bstrVal = texts.back().get();
        }
        DISPPARAMS parameters{values.data(), nullptr, static_cast<UINT>(values.size()), 0};
        UniqueExcepInfo exception;
        // The page's handler failing is the page's affair: the control goes on.
        sink->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &parameters, nullptr, exception.get(),
                     nullptr);
    }
}

STDMETHODIMP EventConnectionPoint::QueryInterface(REFIID riid, void** object) {
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IConnectionPoint) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP EventConnectionPoint::GetConnectionInterface(IID* id) {
    if (!id) return E_POINTER;
    *id = eventInterface_;
    return S_OK;
}

STDMETHODIMP EventConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) {
    if (!container) return E_POINTER;
    container_->AddRef();
    *container = container_;
    return S_OK;
}

STDMETHODIMP EventConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    return GuardedCall(IID_IConnectionPoint, [&] {
        // A sink of the event interface is a dispatch interface; a host may hand over only IDispatch.
        Microsoft::WRL::ComPtr<IDispatch> events;
        if (FAILED(sink->QueryInterface(eventInterface_, reinterpret_cast<void**>(events.GetAddressOf()))) &&
            FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(events.GetAddressOf()))))
            return CONNECT_E_CANNOTCONNECT;
        sinks_.emplace_back(nextCookie_, events);
        *cookie = nextCookie_++;
        return S_OK;
    });
}

STDMETHODIMP EventConnectionPoint::Unadvise(DWORD cookie) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it) {
        if (it->first != cookie) continue;
        // The sink is released after it left the list: its release may call back into the control.
        const Microsoft::WRL::ComPtr<IDispatch> sink = std::move(it->second);
        sinks_.erase(it);
        return S_OK;
    }
    return CONNECT_E_NOCONNECTION;
}

STDMETHODIMP EventConnectionPoint::EnumConnections(IEnumConnections** connections) {
    if (!connections) return E_POINTER;
    *connections = nullptr;
    return E_NOTIMPL;  // allowed by the interface; hosts connect and disconnect by cookie
}

}  // namespace pelmora
