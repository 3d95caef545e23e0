#pragma once
// The printer settings key as the plug-in (wide texts) and the converter see it: REG_SZ texts
// with their terminator, read into a buffer of 260 units, always in the 64-bit registry view.
#include <windows.h>

#include <string>

#include "common/win/owners.h"

namespace pelmora {

// The printer's settings key under HKEY_LOCAL_MACHINE, for every program that reads or writes it.
constexpr wchar_t kPrinterSettingsKey[] = L"SOFTWARE\\PelmoraPrinter";

template <typename Char>
class BasicRegistryKey {
public:
    using String = std::basic_string<Char>;
    // Read limit in characters (wide) or bytes (narrow), terminator included.
    static constexpr DWORD kBufferUnits = 260;

    BasicRegistryKey() = default;
    BasicRegistryKey(const BasicRegistryKey&) = delete;
    BasicRegistryKey& operator=(const BasicRegistryKey&) = delete;

    // Creates the subkey, or opens it when it exists, with read and write access.
    bool Create(HKEY root, const Char* subkey);
    // After a failed open every read and write through the object fails.
    bool Open(HKEY root, const Char* subkey, REGSAM access);
    bool SetString(const Char* name, const String& text);
    bool SetBool(const Char* name, bool flag);
    // The destination receives the text up to the first NUL or the end of the data; it is empty
    // when the value is missing, unreadable, stored without data, or longer than 259 units.
    bool GetString(const Char* name, String& destination);
    // True when the value reads and begins with "true", "TRUE" or "True".
    bool GetBool(const Char* name);
    // Closes the handle; returns the system's result (ERROR_SUCCESS also when nothing was open).
    LONG Close();

private:
    UniqueRegKey key_;
};

using RegistryKey = BasicRegistryKey<wchar_t>;
using RegistryKeyA = BasicRegistryKey<char>;

extern template class BasicRegistryKey<wchar_t>;
extern template class BasicRegistryKey<char>;

}  // namespace pelmora
