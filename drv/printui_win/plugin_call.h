#pragma once
// How the plug-in's interface members and callbacks end: a failure is an HRESULT with the
// thread's last error set, and no exception reaches the core printer driver.
#include <windows.h>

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

}  // namespace pelmora::printui
