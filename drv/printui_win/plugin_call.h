#pragma once
// How the plug-in's interface members and callbacks end: a failure is an HRESULT with the
// thread's last error set, or a callback's default answer, and no exception reaches the core
// printer driver.
#include <windows.h>

#include <utility>

#include "common/win/error_boundary.h"

namespace pelmora::printui {

// E_FAIL with `error` as the thread's last error.
inline HRESULT FailWith(DWORD error) noexcept {
    SetLastError(error);
    return E_FAIL;
}

// Runs a member's body; an exception ends it as its HRESULT, with a last error that says the same.
template <typename Body>
HRESULT PluginCall(Body&& body) noexcept {
    HRESULT result = E_FAIL;
    if (const auto failure = CatchFailure([&] { result = body(); })) {
        const HRESULT code = failure->code;
        SetLastError(HRESULT_FACILITY(code) == FACILITY_WIN32 ? HRESULT_CODE(code)
                     : code == E_OUTOFMEMORY                  ? ERROR_OUTOFMEMORY
                                                              : ERROR_GEN_FAILURE);
        return code;
    }
    return result;
}

// Runs a callback's body (a property page's dialog procedure, an option item's or the folder
// dialog's callback): a failure has nobody to tell, `onFailure` undoes what the body left half
// done, and `fallback` is answered.
template <typename Result, typename Body, typename OnFailure>
Result PluginCallback(Result fallback, Body&& body, OnFailure&& onFailure) noexcept {
    return CallbackBoundary<TellNobody>::Run(nullptr, fallback, std::forward<Body>(body),
                                             std::forward<OnFailure>(onFailure));
}
template <typename Result, typename Body>
Result PluginCallback(Result fallback, Body&& body) noexcept {
    return PluginCallback(fallback, std::forward<Body>(body), [] {});
}

}  // namespace pelmora::printui
