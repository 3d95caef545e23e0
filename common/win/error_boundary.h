#pragma once
// The boundary where a failure inside stops travelling as an exception: every COM member,
// window procedure, timer, thread callback and program entry point runs its body through
// CatchFailure, which turns any exception into a result code and a description. What the
// caller then does with them (an HRESULT and the shared error text, a message, an exit code)
// is the caller's.
#include <windows.h>

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {

struct CaughtFailure {
    HRESULT code;
    std::wstring description;
    // The fixed text that stands in for an empty description (none given, or no memory to copy it).
    const wchar_t* fallback = L"Unexpected failure";
    // The description, or the fixed text when there is none: never empty, never throws.
    const wchar_t* text() const noexcept { return description.empty() ? fallback : description.c_str(); }
};

// The failure an exception in flight stands for: always a failure code (a WinError that carries
// a success code answers E_FAIL). Running out of memory while describing it keeps the code and
// gives "Out of memory" as the text. Call only inside a catch block.
inline CaughtFailure DescribeCurrentException() noexcept {
    static constexpr wchar_t kOutOfMemory[] = L"Out of memory";
    CaughtFailure failure{E_UNEXPECTED, std::wstring()};
    try {
        try {
            throw;
        } catch (const WinError& error) {
            failure.code = FAILED(error.code()) ? error.code() : E_FAIL;
            failure.description = error.description();
        } catch (const std::bad_alloc&) {
            failure.code = E_OUTOFMEMORY;
            failure.fallback = kOutOfMemory;
            failure.description = kOutOfMemory;
        } catch (const std::exception& error) {
            failure.code = E_FAIL;
            const char* what = error.what();
            failure.description = Utf8ToWide(what ? what : "");
        } catch (...) {
            failure.code = E_UNEXPECTED;
            failure.description = failure.fallback;
        }
    } catch (...) {
        failure.description.clear();  // no memory for the description
        failure.fallback = kOutOfMemory;
    }
    return failure;
}

// Runs `body`; answers nothing when it returned, or the failure that ended it.
template <typename Body>
std::optional<CaughtFailure> CatchFailure(Body&& body) noexcept {
    try {
        body();
        return std::nullopt;
    } catch (...) {
        return DescribeCurrentException();
    }
}

// A program's boundary for the callbacks that no caller waits on (window, subclass and dialog
// procedures, timers; see WindowClass in window_class.h), made of the program's way of telling of
// a failure: `static void Tell::Failure(HWND window, const CaughtFailure& failure)` (a message box
// over the window, a record, nothing). Run answers what `body` answered; when a failure ends it,
// Tell is told, `onFailure` undoes what the callback left half done, and `fallback` is answered.
// Nothing leaves as an exception: a failure while telling or undoing is dropped. (The library's
// boundary is GuardedCallback, activex/core/general_win/com_errors.h.)
template <typename Tell>
struct CallbackBoundary {
    template <typename Result, typename Body, typename OnFailure>
    static Result Run(HWND window, Result fallback, Body&& body, OnFailure&& onFailure) noexcept {
        Result result = fallback;
        const std::optional<CaughtFailure> failure = CatchFailure([&] { result = body(); });
        if (!failure) return result;
        CatchFailure([&] { Tell::Failure(window, *failure); });
        CatchFailure(onFailure);
        return fallback;
    }
};

// Tells nobody: the callback's own undoing is all there is.
struct TellNobody {
    static void Failure(HWND, const CaughtFailure&) noexcept {}
};

}  // namespace pelmora
