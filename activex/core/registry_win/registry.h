#pragma once
// One registry value at a time: set the root, key path and value name, then read or write.
// Text goes through the wide calls, so names and data outside the ANSI code page survive.
// With a computer's name set, every read and write goes to that computer's registry.
#include <windows.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "activex/core/registry/exe_association.h"
#include "common/win/owners.h"

namespace pelmora {

// Failures the page's side has always seen.
constexpr HRESULT kRegistryKeyFailed = static_cast<HRESULT>(0x800A6591);  // error 26001
constexpr HRESULT kRegistryWriteFailed = static_cast<HRESULT>(0x800469A9);
constexpr HRESULT kRegistryListFailed = static_cast<HRESULT>(0x800469AA);
constexpr HRESULT kAssociationListInvalid = static_cast<HRESULT>(0x800469AC);
constexpr HRESULT kAssociationClassMissing = static_cast<HRESULT>(0x800469AD);

// Nothing, text (REG_SZ, REG_EXPAND_SZ expanded, REG_MULTI_SZ with NUL separators),
// a 32-bit number (REG_DWORD, REG_DWORD_BIG_ENDIAN) or bytes (any other type).
using RegistryValue = std::variant<std::monostate, std::wstring, uint32_t, std::vector<uint8_t>>;

// KEY_WOW64_64KEY when the 64-bit view is asked for and the process is a 32-bit one on
// 64-bit Windows; 0 otherwise (a 64-bit process is in the 64-bit view already).
REGSAM RegistryViewFlag(bool access64bit, bool underWow64);
bool IsWow64();

// A root that file types are registered under: a predefined key and the path below it.
struct ClassesRoot {
    HKEY root;
    std::wstring prefix;  // "" or a path ending in "\"
};

class Registry {
public:
    void SetAccess64bit(bool access64bit) { viewFlag_ = RegistryViewFlag(access64bit, IsWow64()); }
    REGSAM viewFlag() const { return viewFlag_; }

    // The computer whose registry is read and written: "" for this one; see MachineName for what a
    // name becomes. A computer that cannot be reached fails every member with kRegistryKeyFailed,
    // naming it (a read too, which otherwise answers its default).
    void SetMachine(const std::wstring& name);
    const std::wstring& Machine() const { return machine_; }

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

    // Sets the root, key path, value name, type and default in one call, then reads or writes. An
    // empty text written as REG_SZ writes `fallback` instead.
    RegistryValue ValueEx(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
                          const RegistryValue& fallback);
    void SetValueEx(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
                    const RegistryValue& fallback, const RegistryValue& value);

    bool KeyExists() const;
    void CreateKey() const;
    void DeleteKey() const;  // a key without sub-keys, in the chosen view
    void DeleteValue() const;
    std::vector<std::wstring> EnumerateValues() const;
    std::vector<std::wstring> EnumerateSections() const;

    // Where file types are registered: every value goes under each of these. Tests point them at keys
    // of their own.
    std::vector<ClassesRoot> classesRoots{{HKEY_CLASSES_ROOT, L""}, {HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\"}};
    // Registers a file type (see ExeAssociationEntries). Input that could register something else
    // fails with kRegistryKeyFailed before anything is written; a failed write as SetValue does.
    void CreateEXEAssociation(const ExeAssociation& association) const;
    // Adds verbs from (name, menu text, command) triples to a registered class: kAssociationListInvalid
    // for a list of other shape or a verb name that is not one key, kAssociationClassMissing when a
    // classes root lacks the class. Nothing is written then.
    void CreateAdditionalEXEAssociations(const std::wstring& className, const std::vector<std::wstring>& items) const;

private:
    // A root of the chosen computer: the predefined key itself here, or its connection there.
    struct Root {
        UniqueRegKey remote;
        HKEY key;
    };
    Root Connect(HKEY root) const;
    void Address(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
                 const RegistryValue& fallback);
    void Write(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
               const RegistryValue& value) const;
    void WriteClassesEntries(const std::vector<ClassesEntry>& entries) const;

    REGSAM viewFlag_ = 0;
    std::wstring machine_;
};

}  // namespace pelmora
