/*
 * Reads, writes, lists and deletes registry keys and values at the place held in the public
 * fields, and registers file types by writing lists of default values. Registry operations go
 * through Connect, which picks this computer's root or a remote one, and no key handle is kept
 * between calls. ValueEx and SetValueEx fill the fields and then run the plain Value and SetValue.
 * A successful Value also replaces valueType, which the next SetValue uses. Every value is written
 * by Write, which takes its place as arguments, so registering a file type leaves the fields
 * alone.
 */
#include "activex/core/registry_win/registry.h"

#include <cstring>

#include "activex/core/registry/machine_name.h"
#include "common/win/owners.h"
#include "common/win/system_text.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

// Enough to open a key, read its values and list their names; listing sub-keys needs the separate
// right in kListAccess.
constexpr REGSAM kReadAccess = KEY_QUERY_VALUE;
// Query, set, create sub-key, enumerate, notify and create link; no standard rights.
constexpr REGSAM kWriteAccess = 0x3F;
constexpr REGSAM kListAccess = KEY_ENUMERATE_SUB_KEYS;

// Predefined roots print as the signed 32-bit numbers callers know (HKLM: -2147483646).
std::wstring RootNumber(HKEY root) {
    // Only the low 32 bits count, so a 64-bit process, where the handle is sign-extended, prints
    // the same number as a 32-bit one.
    return std::to_wstring(static_cast<int32_t>(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(root))));
}

// Text of the failures of a write, naming the place and the value.
std::wstring WriteFailureText(HKEY root, const std::wstring& section, const std::wstring& valueName,
                              const std::wstring& valueText) {
    // The first "Key" is the root's number, the second the value's name.
    return L"Failed to set registry value Key: '" + RootNumber(root) + L"',Section: '" + section + L"',Key: '" +
           valueName + L"' to value: '" + valueText + L"'";
}

bool IsEmptyText(const RegistryValue& value) {
    // Only nothing and text of length zero count as empty; the number 0 does not.
    const auto* text = std::get_if<std::wstring>(&value);
    return std::holds_alternative<std::monostate>(value) || (text && text->empty());
}

std::wstring ValueAsText(const RegistryValue& value) {
    if (const auto* text = std::get_if<std::wstring>(&value)) return *text;
    if (const auto* number = std::get_if<uint32_t>(&value)) return std::to_wstring(*number);
    // Bytes and nothing have no text form here, so both come out empty, in a REG_SZ write as well
    // as in a failure's message.
    return std::wstring();
}

[[noreturn]] void Throw(HRESULT code, const std::wstring& description) {
    throw WinError(code, WideToUtf8(description));
}

// A listing failure carries the system's own description of the cause.
[[noreturn]] void ThrowListFailure(LSTATUS status) {
    Throw(kRegistryListFailed, SystemErrorText(static_cast<HRESULT>(status)));
}

// Reads the value's bytes, following a value that grows between the size query and the read.
bool QueryBytes(HKEY key, const std::wstring& name, DWORD& type, std::vector<uint8_t>& bytes) {
    DWORD size = 0;
    LSTATUS status = RegQueryValueExW(key, name.c_str(), nullptr, &type, nullptr, &size);
    // size goes in as the buffer's capacity and comes back as the bytes stored or needed, so after
    // ERROR_MORE_DATA the next round allocates the larger size. The fifth read is the last, which
    // keeps a value that grows again and again from holding the loop forever.
    for (int attempt = 0; status == ERROR_SUCCESS || status == ERROR_MORE_DATA; ++attempt) {
        bytes.resize(size);
        status = RegQueryValueExW(key, name.c_str(), nullptr, &type, bytes.empty() ? nullptr : bytes.data(), &size);
        if (status == ERROR_SUCCESS) {
            // The value may also have shrunk since the size query, so the buffer is cut to what
            // was read.
            bytes.resize(size);
            return true;
        }
        if (attempt == 4) break;
    }
    return false;
}

std::wstring BytesToText(const std::vector<uint8_t>& bytes) {
    // Only whole characters are taken: of 5 bytes the first 4 make 2 characters and the last is
    // dropped.
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    if (!text.empty()) memcpy(text.data(), bytes.data(), text.size() * sizeof(wchar_t));
    // The stored terminator is no part of the text; NULs before it are (multi-strings).
    if (!text.empty() && text.back() == L'\0') text.pop_back();
    return text;
}

std::wstring ExpandReferences(const std::wstring& text) {
    // The system call stops at the first NUL; cutting there first makes the unexpanded text
    // returned on failure cover the same part.
    const std::wstring source = text.substr(0, text.find(L'\0'));
    const DWORD needed = ExpandEnvironmentStringsW(source.c_str(), nullptr, 0);
    if (needed == 0) return source;
    std::wstring expanded(needed, L'\0');
    // Both counts include the terminator: a result of "abc" needs 4 and is resized to 3. If the
    // variables change between the two calls and the result no longer fits, written exceeds needed
    // and the unexpanded text is returned.
    const DWORD written = ExpandEnvironmentStringsW(source.c_str(), expanded.data(), needed);
    if (written == 0 || written > needed) return source;
    expanded.resize(written - 1);
    return expanded;
}

}  // namespace

REGSAM RegistryViewFlag(bool access64bit, bool underWow64) { return access64bit && underWow64 ? KEY_WOW64_64KEY : 0; }

bool IsWow64() {
    using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
    // The function is looked up at run time, so this code does not depend on kernel32 exporting
    // it; a missing function or a failed call answers false. GetModuleHandleW adds no reference,
    // so there is nothing to release.
    HMODULE kernel = GetModuleHandleW(L"kernel32");
    if (!kernel) return false;
    auto isWow64Process =
        reinterpret_cast<IsWow64ProcessFunction>(reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

void Registry::SetMachine(const std::wstring& name) { machine_ = MachineName(name); }

Registry::Root Registry::Connect(HKEY root) const {
    // With no computer chosen, key is the predefined root and remote stays empty. Otherwise remote
    // holds the connection and key only copies its handle, so a caller must keep the Root for as
    // long as it uses key.
    Root connected{UniqueRegKey(), root};
    if (machine_.empty()) return connected;
    const LSTATUS status = RegConnectRegistryW(machine_.c_str(), root, connected.remote.out());
    if (status != ERROR_SUCCESS)
        Throw(kRegistryKeyFailed, L"Failed to connect to the registry of '" + machine_ + L"': " +
                                      SystemErrorText(static_cast<HRESULT>(status)));
    connected.key = connected.remote.get();
    return connected;
}

void Registry::SetValue(const RegistryValue& value) { Write(classKey, sectionKey, valueKey, valueType, value); }

void Registry::Write(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
                     const RegistryValue& value) const {
    // Built up front because a failure to open the key and a failure to write the value share it.
    const std::wstring description = WriteFailureText(root, section, valueName, ValueAsText(value));
    const Root connected = Connect(root);
    // An existing key is opened, a missing one created along with its missing parents. This
    // happens before the type is looked at, so a value refused below still leaves the key in
    // place.
    UniqueRegKey key;
    if (RegCreateKeyExW(connected.key, section.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess | viewFlag_,
                        nullptr, key.out(), nullptr) != ERROR_SUCCESS)
        Throw(kRegistryKeyFailed, description);

    LSTATUS status = ERROR_SUCCESS;
    switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            const std::wstring text = ValueAsText(value);
            // The size is in bytes and counts the terminator: "ab" is stored as 6 bytes.
            status = RegSetValueExW(key.get(), valueName.c_str(), 0, type, reinterpret_cast<const BYTE*>(text.c_str()),
                                    static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
            break;
        }
        case REG_BINARY: {
            const auto* bytes = std::get_if<std::vector<uint8_t>>(&value);
            if (!bytes) Throw(kRegistryKeyFailed, L"");
            status = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_BINARY, bytes->data(),
                                    static_cast<DWORD>(bytes->size()));
            break;
        }
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN: {
            const auto* number = std::get_if<uint32_t>(&value);
            // status is still ERROR_SUCCESS here, so the call ends without an error and the stored
            // value stays as it was.
            if (!number) break;  // only numbers are written as numbers
            const DWORD data = *number;
            // A big-endian request is stored as plain REG_DWORD too, in native byte order, so it
            // reads back as the same number but with the type REG_DWORD.
            status = RegSetValueExW(key.get(), valueName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                    sizeof data);
            break;
        }
        default:
            // REG_MULTI_SZ ends here as well. Since a read leaves the stored type in valueType, a
            // SetValue after reading a multi-string fails unless the type is set again.
            status = ERROR_INVALID_DATA;
    }
    if (status != ERROR_SUCCESS) Throw(kRegistryWriteFailed, description);
}

RegistryValue Registry::ValueEx(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
                                const RegistryValue& fallback) {
    // The place stays in the fields after the call, so a later plain call works on the same value.
    Address(root, section, valueName, type, fallback);
    return Value();
}

void Registry::SetValueEx(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
                          const RegistryValue& fallback, const RegistryValue& value) {
    Address(root, section, valueName, type, fallback);
    // The fallback stands in for REG_SZ only; an empty text of type REG_EXPAND_SZ is written
    // empty.
    SetValue(type == REG_SZ && IsEmptyText(value) ? fallback : value);
}

void Registry::Address(HKEY root, const std::wstring& section, const std::wstring& valueName, DWORD type,
                       const RegistryValue& fallback) {
    classKey = root;
    sectionKey = section;
    valueKey = valueName;
    valueType = type;
    defaultValue = fallback;
}

RegistryValue Registry::Value() {
    const Root root = Connect(classKey);
    UniqueRegKey key;
    if (RegOpenKeyExW(root.key, sectionKey.c_str(), 0, kReadAccess | viewFlag_, key.out()) != ERROR_SUCCESS)
        return defaultValue;
    DWORD type = 0;
    std::vector<uint8_t> bytes;
    if (!QueryBytes(key.get(), valueKey, type, bytes)) return defaultValue;
    // Reached only after a successful read; when the default is answered, valueType keeps what the
    // caller set.
    valueType = type;
    switch (type) {
        case REG_SZ:
        case REG_MULTI_SZ:
            return BytesToText(bytes);
        case REG_EXPAND_SZ:
            return ExpandReferences(BytesToText(bytes));
        case REG_DWORD:
        case REG_DWORD_BIG_ENDIAN: {
            // The assembly below indexes four bytes, so shorter data is handed back as raw bytes.
            if (bytes.size() < 4) return bytes;
            // Builds the number as little-endian, and the big-endian type then has its bytes
            // reversed: 00 00 01 02 gives 0x02010000, which turns into 0x00000102, or 258. The
            // cast on the top byte keeps its shift out of a signed int's sign bit.
            uint32_t number = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
            if (type == REG_DWORD_BIG_ENDIAN)
                number = (number >> 24) | ((number >> 8) & 0xFF00) | ((number << 8) & 0xFF0000) | (number << 24);
            return number;
        }
        default:
            return bytes;
    }
}

bool Registry::KeyExists() const {
    const Root root = Connect(classKey);
    UniqueRegKey key;
    // Any failure to open answers false, so a key that denies the query right looks the same as a
    // missing one.
    return RegOpenKeyExW(root.key, sectionKey.c_str(), 0, kReadAccess | viewFlag_, key.out()) == ERROR_SUCCESS;
}

void Registry::CreateKey() const {
    const Root root = Connect(classKey);
    UniqueRegKey key;
    // An existing key is merely opened, so creating it twice is no error and its content stays.
    if (RegCreateKeyExW(root.key, sectionKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, kWriteAccess | viewFlag_,
                        nullptr, key.out(), nullptr) != ERROR_SUCCESS)
        Throw(kRegistryKeyFailed, L"Failed to create registry Key: '" + sectionKey);
}

void Registry::DeleteKey() const {
    // In the same view as the writes, so a key made in the 64-bit view is the one removed.
    if (RegDeleteKeyExW(Connect(classKey).key, sectionKey.c_str(), viewFlag_, 0) != ERROR_SUCCESS)
        Throw(kRegistryKeyFailed,
              L"Failed to delete registry Key: '" + RootNumber(classKey) + L"',Section: '" + sectionKey);
}

void Registry::DeleteValue() const {
    // Ends without its closing quote, which the first message below supplies before going on.
    const std::wstring where = L"'" + RootNumber(classKey) + L"',Section: '" + sectionKey;
    const Root root = Connect(classKey);
    UniqueRegKey key;
    // Deleting a value needs the set right, which the write rights include and kReadAccess does
    // not. A value that is missing makes the deletion fail, and so throws.
    if (RegOpenKeyExW(root.key, sectionKey.c_str(), 0, kWriteAccess | viewFlag_, key.out()) != ERROR_SUCCESS)
        Throw(kRegistryKeyFailed, L"Failed to open key " + where + L"' for delete access");
    if (RegDeleteValueW(key.get(), valueKey.c_str()) != ERROR_SUCCESS)
        Throw(kRegistryKeyFailed, L"Failed to delete registry Key: " + where + L"',Key: '" + valueKey);
}

std::vector<std::wstring> Registry::EnumerateValues() const {
    std::vector<std::wstring> names;
    const Root root = Connect(classKey);
    UniqueRegKey key;
    // A key that cannot be opened gives an empty list here, while EnumerateSections throws for it.
    if (RegOpenKeyExW(root.key, sectionKey.c_str(), 0, kReadAccess | viewFlag_, key.out()) != ERROR_SUCCESS)
        return names;
    for (DWORD index = 0;; ++index) {
        wchar_t name[16384];  // the longest value name the registry allows, and its terminator
        // Set anew for each name: the call takes the buffer's capacity in it and returns the
        // name's length without the terminator.
        DWORD length = 16384;
        // The list ends at ERROR_NO_MORE_ITEMS; any other failure ends it too, with what was read.
        if (RegEnumValueW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(name, length);
    }
    return names;
}

std::vector<std::wstring> Registry::EnumerateSections() const {
    const Root root = Connect(classKey);
    UniqueRegKey key;
    LSTATUS status = RegOpenKeyExW(root.key, sectionKey.c_str(), 0, kListAccess | viewFlag_, key.out());
    if (status != ERROR_SUCCESS) ThrowListFailure(status);
    std::vector<std::wstring> sections;
    for (DWORD index = 0;; ++index) {
        // A key name has at most 255 characters, plus the terminator. The names are those of
        // direct sub-keys, not paths.
        wchar_t name[256];
        DWORD length = 256;
        status = RegEnumKeyExW(key.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) ThrowListFailure(status);
        sections.emplace_back(name, length);
    }
    return sections;
}

void Registry::CreateEXEAssociation(const ExeAssociation& association) const {
    std::vector<ClassesEntry> entries;
    // Only building the list is inside the try, so a write that fails later keeps its own code and
    // description.
    try {
        entries = ExeAssociationEntries(association);
    } catch (const AssociationInputError& refused) {
        Throw(kRegistryKeyFailed, refused.description());
    }
    WriteClassesEntries(entries);
}

void Registry::CreateAdditionalEXEAssociations(const std::wstring& className,
                                               const std::vector<std::wstring>& items) const {
    std::vector<ClassesEntry> entries;
    try {
        entries = AdditionalVerbEntries(className, items);
    } catch (const AssociationInputError& refused) {
        Throw(kAssociationListInvalid, refused.description());
    }
    // All roots are checked before the first write, so a class missing under the second root
    // leaves the first untouched. className has already passed the key name check in
    // AdditionalVerbEntries, so the joined path ends in exactly one class key.
    for (const ClassesRoot& classes : classesRoots) {
        const Root root = Connect(classes.root);
        UniqueRegKey key;
        if (RegOpenKeyExW(root.key, (classes.prefix + className).c_str(), 0, kReadAccess | viewFlag_, key.out()) !=
            ERROR_SUCCESS)
            Throw(kAssociationClassMissing, L"Error - attempt to create additional associations before class defined.");
    }
    WriteClassesEntries(entries);
}

// Each value under every classes root in turn, as the key's default value.
void Registry::WriteClassesEntries(const std::vector<ClassesEntry>& entries) const {
    // An entry goes to all roots before the next one starts: 4 entries under 2 roots make 8
    // writes, and each connects and opens its key afresh. The first failure throws and leaves the
    // earlier writes in place.
    for (const ClassesEntry& entry : entries)
        for (const ClassesRoot& classes : classesRoots)
            Write(classes.root, classes.prefix + entry.key, L"", REG_SZ, entry.value);
}

}  // namespace pelmora
