/*
 * Builds and throws the exception that carries a failure's code and text. Last-error and Win32
 * failures become an HRESULT and end in ThrowHresult, which puts the step before the system's
 * text. The last error is read before any other work, since a later call may overwrite it.
 */
#include "common/win/win_error.h"

#include "common/win/system_text.h"
#include "common/win/win_text.h"

namespace pelmora {

// `what_` is made from `description_`, which must therefore stay declared before it in the class;
// the parameter is already moved from by then.
WinError::WinError(HRESULT code, std::wstring description)
    : code_(code), description_(std::move(description)), what_(WideToUtf8(description_)) {}

WinError::WinError(HRESULT code, const std::string& utf8Description) : WinError(code, Utf8ToWide(utf8Description)) {}

void ThrowHresult(HRESULT code, const wchar_t* step) {
    throw WinError(code, std::wstring(step) + L": " + SystemErrorText(code));
}

void ThrowWithDescription(HRESULT code, const std::wstring& description) { throw WinError(code, description); }

void ThrowLastError(const wchar_t* step) {
    const DWORD error = GetLastError();
    // A call that failed without setting the last error still failed.
    ThrowHresult(error == ERROR_SUCCESS ? E_FAIL : HRESULT_FROM_WIN32(error), step);
}

void ThrowLastError(const char* step) {
    const DWORD error = GetLastError();
    const std::wstring wideStep = Utf8ToWide(step ? step : "");
    SetLastError(error);  // the conversion may have changed it
    ThrowLastError(wideStep.c_str());
}

void ThrowLastErrorIf(bool failed, const wchar_t* step) {
    if (failed) ThrowLastError(step);
}

void ThrowIfWin32Error(LSTATUS status, const wchar_t* step) {
    if (status != ERROR_SUCCESS) ThrowHresult(HRESULT_FROM_WIN32(static_cast<DWORD>(status)), step);
}

}  // namespace pelmora
