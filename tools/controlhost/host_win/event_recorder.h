#pragma once
// The container's event sink: every event of the control as a line "Name(argument,argument)",
// kept in order and written at once to the events file (UTF-8), so a run that ends badly still
// leaves what came before.
#include <windows.h>
#include <oaidl.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/win/com_object.h"

namespace pelmora {

class EventRecorder final : public ComObject<IDispatch> {
public:
    explicit EventRecorder(const std::wstring& eventsFile);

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
    void* InterfaceOf(REFIID riid) noexcept override;

    std::vector<std::wstring> events;
    IID events_ = IID_IDispatch;
    std::ofstream file_;
};

}  // namespace pelmora
