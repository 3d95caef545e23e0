#pragma once
// The container's event sink: every event of the control as a line "Name(argument,argument)",
// kept in order and written at once to the events file (UTF-8), so a run that ends badly still
// leaves what came before.
#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <fstream>
#include <string>
#include <vector>

namespace pelmora {

class EventRecorder final : public IDispatch {
public:
    explicit EventRecorder(const std::wstring& eventsFile);

    STDMETHODIMP QueryInterface(REFIID riid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID member, REFIID, LCID, WORD, DISPPARAMS* parameters, VARIANT*, EXCEPINFO*,
                        UINT*) override;

    // The interface the events come through (the control's default source); Advise asks for it.
    void ListenTo(const IID& events) { events_ = events; }
    const std::vector<std::wstring>& Events() const { return events; }
    bool Writable() const { return file_.good(); }

private:
    std::vector<std::wstring> events;
    std::atomic<ULONG> references_{1};
    IID events_ = IID_IDispatch;
    std::ofstream file_;
};

}  // namespace pelmora
