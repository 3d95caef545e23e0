// The functions a script sees as globals: echo, wait, createObject, quit,
// arg, argCount, env, readText, readBytes, writeText, setTimeout and clearTimeout.
#pragma once

#include <windows.h>
#include <oaidl.h>

#include <string>

#include "common/win/com_object.h"
#include "tools/pagehost_win/run_state.h"
#include "tools/pagehost_win/timers.h"

namespace pelmora::pagehost {

class HostFunctions final : public ComObject<IDispatch> {
public:
    explicit HostFunctions(RunState& state) : state_(state), timers_(state) {}

    // Releases the script functions held by pending timers; call before the
    // engine closes.
    void CancelTimers() { timers_.CancelAll(); }

    // IDispatch
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception, UINT* arg_error) override;

private:
    ~HostFunctions() override = default;
    void* InterfaceOf(REFIID iid) noexcept override;
    void Call(DISPID id, const DISPPARAMS* params, VARIANT* result);
    // A failed call with `message` for the engine; never throws.
    static HRESULT Fail(HRESULT code, const std::wstring& message, VARIANT* result, EXCEPINFO* exception);

    RunState& state_;
    TimerQueue timers_;
};

}  // namespace pelmora::pagehost
