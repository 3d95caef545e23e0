#pragma once
// Turning a failed step of a member into the failed call that the page sees.
#include <windows.h>

#include <exception>
#include <string>

#include "win_error.h"

namespace pelmora {

std::wstring Utf8Description(const char* text);

// Sets the thread's error information (source and description) and answers `code`.
HRESULT FailCall(HRESULT code, const std::wstring& description, const GUID& interfaceId);

// Runs a member's body; an escaping exception becomes a failed call with its description.
template <typename Body>
HRESULT GuardedCall(const GUID& interfaceId, Body&& body) {
    try {
        return body();
    } catch (const WinError& error) {
        return FailCall(error.code(), Utf8Description(error.what()), interfaceId);
    } catch (const std::bad_alloc&) {
        return FailCall(E_OUTOFMEMORY, L"Out of memory", interfaceId);
    } catch (const std::exception& error) {
        return FailCall(E_FAIL, Utf8Description(error.what()), interfaceId);
    }
}

}  // namespace pelmora
