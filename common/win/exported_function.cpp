#include "common/win/exported_function.h"

namespace pelmora {

bool HasExportedFunction(const char* function, const wchar_t* library) {
    // Without a reference of its own: the module is loaded for as long as this question takes.
    if (HMODULE loaded = GetModuleHandleW(library)) return GetProcAddress(loaded, function) != nullptr;
    return static_cast<bool>(LibraryFunction(library, function));
}

LibraryFunction::LibraryFunction(const wchar_t* library, const char* function) : module_(LoadLibraryW(library)) {
    // A library that cannot be loaded (GetLastError tells why) exports nothing: the answer, not a failure.
    if (module_) address_ = GetProcAddress(module_.get(), function);
    if (!address_) module_.reset();
}

}  // namespace pelmora
