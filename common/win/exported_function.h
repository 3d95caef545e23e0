#pragma once
// Functions that a system library may or may not export, asked for by name at run time: a program
// that must also run where the library is older uses a newer function only when it is there.
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora {

// Whether `library` exports `function`. A library already loaded in the process is asked as it is;
// any other is loaded, asked and released again. A library that cannot be loaded: false.
bool HasExportedFunction(const char* function, const wchar_t* library);

// A function of a library that this holds loaded while it lives (the address stays callable).
class LibraryFunction {
public:
    // Loads `library` and finds `function`: holds nothing when either is missing.
    LibraryFunction(const wchar_t* library, const char* function);
    explicit operator bool() const { return address_ != nullptr; }
    // The function as its own pointer type.
    template <typename Function>
    Function As() const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(address_));
    }

private:
    UniqueModule module_;
    FARPROC address_ = nullptr;
};

}  // namespace pelmora
