#pragma once
// Settings that tests and benchmarks pass through the environment.
#include <windows.h>

#include <string>

namespace pelmora {

// The value of an environment variable; "" when it is not set, as in a command shell.
inline std::wstring EnvironmentText(const wchar_t* name) {
    std::wstring value(64, L'\0');
    for (;;) {
        const DWORD length = GetEnvironmentVariableW(name, value.data(), static_cast<DWORD>(value.size()));
        if (length == 0) return std::wstring();
        if (length < value.size()) {
            value.resize(length);
            return value;
        }
        value.resize(length);  // too small: length is the size needed, terminator included
    }
}

}  // namespace pelmora
