#pragma once
// The one way a failure travels inside the programs: a WinError exception that carries an
// HRESULT and a description. Boundaries (COM members, window procedures, callbacks, program
// entry points; see error_boundary.h) turn it into a result code and the shared error text.
#include <windows.h>

#include <exception>
#include <string>

namespace pelmora {

class WinError : public std::exception {
public:
    WinError(HRESULT code, std::wstring description);
    // A description in UTF-8, as the library's older steps give it.
    WinError(HRESULT code, const std::string& utf8Description);
    WinError(HRESULT code, const char* utf8Description) : WinError(code, std::string(utf8Description)) {}
    HRESULT code() const { return code_; }
    const std::wstring& description() const { return description_; }
    // The description in UTF-8.
    const char* what() const noexcept override { return what_.c_str(); }

private:
    HRESULT code_;
    std::wstring description_;
    std::string what_;
};

// Throws WinError with `code` and "step: " followed by the code's system text.
[[noreturn]] void ThrowHresult(HRESULT code, const wchar_t* step);
// Throws WinError with `code` and `description` as it is.
[[noreturn]] void ThrowWithDescription(HRESULT code, const std::wstring& description);

// Throws for a failed HRESULT; answers successful ones (S_FALSE included).
inline HRESULT ThrowIfFailed(HRESULT code, const wchar_t* step) {
    if (FAILED(code)) ThrowHresult(code, step);
    return code;
}

// Throws for the thread's last error (E_FAIL when the failed call set none).
[[noreturn]] void ThrowLastError(const wchar_t* step);
// The same for a step named in narrow (ASCII or UTF-8) text.
[[noreturn]] void ThrowLastError(const char* step);

// Throws for the thread's last error when `failed` is true.
void ThrowLastErrorIf(bool failed, const wchar_t* step);

// Answers `value`, or throws for the thread's last error when it is null (or zero).
template <typename T>
T ThrowLastErrorIfNull(T value, const wchar_t* step) {
    ThrowLastErrorIf(!value, step);
    return value;
}

// Throws for a failed registry status (or any Win32 error code): ERROR_SUCCESS passes.
void ThrowIfWin32Error(LSTATUS status, const wchar_t* step);

}  // namespace pelmora
