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
};

// The failure an exception in flight stands for. Call only inside a catch block.
inline CaughtFailure DescribeCurrentException() noexcept {
    try {
        throw;
    } catch (const WinError& error) {
        return {error.code(), error.description()};
    } catch (const std::bad_alloc&) {
        return {E_OUTOFMEMORY, L"Out of memory"};
    } catch (const std::exception& error) {
        try {
            return {E_FAIL, Utf8ToWide(error.what())};
        } catch (...) {
            return {E_FAIL, std::wstring()};
        }
    } catch (...) {
        return {E_UNEXPECTED, L"Unexpected failure"};
    }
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

}  // namespace pelmora
