#pragma once
// The one boundary between the library's C++ code and whoever calls into it: no exception
// crosses a COM member, a window procedure, a timer or a thread callback.
//
// - A member that the page calls (GuardedCall) turns an exception into a failed call: an error
//   HRESULT, and the description in the thread's error information, which the page's script sees
//   as the error's text. As with every failed member call, the shared error text is left alone.
// - A callback that no page call waits for (GuardedCallback: window, subclass and dialog
//   procedures, timers, thread procedures, the HTTP request's calls into the relay, a container
//   closing or deactivating a control) records the description in the shared error text, so
//   that Status reads "ok" and Error says what went wrong, and answers a default.
//
// What an exception stands for is what DescribeCurrentException (common/win/error_boundary.h)
// says: WinError its code and text; std::bad_alloc E_OUTOFMEMORY and "Out of memory"; any other
// std::exception E_FAIL and its text; anything else E_UNEXPECTED and "Unexpected failure".
#include <windows.h>

#include <optional>
#include <string>
#include <utility>

#include "common/win/error_boundary.h"
#include "common/win/win_error.h"

namespace pelmora {

std::wstring Utf8Description(const char* text);

// Sets the thread's error information (source and description) and answers `code`.
HRESULT FailCall(HRESULT code, const wchar_t* description, const GUID& interfaceId) noexcept;
HRESULT FailCall(HRESULT code, const std::wstring& description, const GUID& interfaceId) noexcept;

// The failed call for a caught failure: its code, its text in the thread's error information.
HRESULT FailCall(const CaughtFailure& failure, const GUID& interfaceId) noexcept;
// Records a caught failure's text in the shared error text and answers its code.
HRESULT RecordFailure(const CaughtFailure& failure) noexcept;

// Test seam: a function that every boundary of this thread calls first, inside itself, as if the
// guarded code had thrown what it throws. Null (the product's state) turns it off.
using InjectedFault = void (*)();
void SetInjectedFaultForTesting(InjectedFault fault) noexcept;
void RaiseInjectedFault();

// Runs a member's body; an escaping exception becomes a failed call with its description.
template <typename Body>
HRESULT GuardedCall(const GUID& interfaceId, Body&& body) noexcept {
    HRESULT result = S_OK;
    if (const std::optional<CaughtFailure> failure = CatchFailure([&] {
            RaiseInjectedFault();
            result = body();
        }))
        return FailCall(*failure, interfaceId);
    return result;
}

// Runs a callback's body; an escaping exception is recorded in the shared error text and
// `fallback` is answered instead.
template <typename Result, typename Body>
Result GuardedCallback(Result fallback, Body&& body) noexcept {
    Result result = fallback;
    if (const std::optional<CaughtFailure> failure = CatchFailure([&] {
            RaiseInjectedFault();
            result = body();
        })) {
        RecordFailure(*failure);
        return fallback;
    }
    return result;
}

// The same, with `onFailure` run after the record: what the callback undoes when it fails (a
// failure there is recorded too).
template <typename Result, typename Body, typename OnFailure>
Result GuardedCallback(Result fallback, Body&& body, OnFailure&& onFailure) noexcept {
    Result result = fallback;
    if (const std::optional<CaughtFailure> failure = CatchFailure([&] {
            RaiseInjectedFault();
            result = body();
        })) {
        RecordFailure(*failure);
        if (const std::optional<CaughtFailure> undoing = CatchFailure(onFailure)) RecordFailure(*undoing);
        return fallback;
    }
    return result;
}

// GuardedCallback as the boundary of the library's windows (common/win/window_class.h) and of
// its other window procedures.
struct GuardedCallbackBoundary {
    template <typename Result, typename Body, typename OnFailure>
    static Result Run(HWND, Result fallback, Body&& body, OnFailure&& onFailure) noexcept {
        return GuardedCallback(fallback, std::forward<Body>(body), std::forward<OnFailure>(onFailure));
    }
};

}  // namespace pelmora
