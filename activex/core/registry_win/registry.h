#pragma once
// One registry value at a time: set the root, key path and value name, then read or write.
// Text goes through the wide calls, so names and data outside the ANSI code page survive.
#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace pelmora {

// Failures the page's side has always seen.
constexpr HRESULT kRegistryKeyFailed = static_cast<HRESULT>(0x800A6591);  // error 26001
constexpr HRESULT kRegistryWriteFailed = static_cast<HRESULT>(0x800469A9);
constexpr HRESULT kRegistryListFailed = static_cast<HRESULT>(0x800469AA);

// Nothing, text (REG_SZ, REG_EXPAND_SZ expanded, REG_MULTI_SZ with NUL separators),
// a 32-bit number (REG_DWORD, REG_DWORD_BIG_ENDIAN) or bytes (any other type).
using RegistryValue = std::variant<std::monostate, std::wstring, uint32_t, std::vector<uint8_t>>;

// KEY_WOW64_64KEY when the 64-bit view is asked for and the process is a 32-bit one on
// 64-bit Windows; 0 otherwise (a 64-bit process is in the 64-bit view already).
REGSAM RegistryViewFlag(bool access64bit, bool underWow64);
bool IsWow64();

class Registry {
public:
    void SetAccess64bit(bool access64bit) { viewFlag_ = RegistryViewFlag(access64bit, IsWow64()); }
    REGSAM viewFlag() const { return viewFlag_; }

    HKEY classKey = nullptr;
    std::wstring sectionKey;     // key path below the root, "\"-separated
    std::wstring valueKey;       // value name; "" is the key's default value
    DWORD valueType = 0;         // type to write; a read sets it to the stored type
    RegistryValue defaultValue;  // what a read answers when the value cannot be read

    // Text is stored as REG_SZ for type 1 and REG_EXPAND_SZ for type 2, as asked, whatever "%"
    // it holds. Throws WinError: kRegistryKeyFailed when the key cannot be created or opened,
    // kRegistryWriteFailed when the value cannot be written (a type 0 write among them).
    void SetValue(const RegistryValue& value);
    // The stored value, or `defaultValue` when the key or value cannot be read.
    RegistryValue Value();

    bool KeyExists() const;
    void CreateKey() const;
    void DeleteKey() const;  // a key without sub-keys, in the chosen view
    void DeleteValue() const;
    std::vector<std::wstring> EnumerateValues() const;
    std::vector<std::wstring> EnumerateSections() const;

private:
    std::string WriteFailureText(const std::wstring& valueText) const;
    REGSAM viewFlag_ = 0;
};

}  // namespace pelmora
