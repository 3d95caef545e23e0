#pragma once
// A failed step of the library's own code, carried to the member that the page called,
// which turns it into a failed call with this description.
#include <windows.h>

#include <stdexcept>
#include <string>

namespace pelmora {

class WinError : public std::runtime_error {
public:
    WinError(HRESULT code, const std::string& what) : std::runtime_error(what), code_(code) {}
    HRESULT code() const { return code_; }

private:
    HRESULT code_;
};

// Throws WinError for the thread's last error, prefixed with `step`.
[[noreturn]] void ThrowLastError(const char* step);

}  // namespace pelmora
