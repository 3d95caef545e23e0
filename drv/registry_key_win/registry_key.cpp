#include "drv/registry_key_win/registry_key.h"

namespace pelmora {

namespace {

// Every program of the system addresses the key in the machine's 64-bit view; in a 32-bit
// process the flag selects it, in a 64-bit process and on 32-bit Windows it changes nothing.
constexpr REGSAM kView = KEY_WOW64_64KEY;

LONG OpenKey(HKEY root, const wchar_t* subkey, REGSAM access, HKEY* key) {
    return RegOpenKeyExW(root, subkey, 0, access | kView, key);
}
LONG OpenKey(HKEY root, const char* subkey, REGSAM access, HKEY* key) {
    return RegOpenKeyExA(root, subkey, 0, access | kView, key);
}
LONG CreateKey(HKEY root, const wchar_t* subkey, HKEY* key) {
    return RegCreateKeyExW(root, subkey, 0, nullptr, 0, KEY_READ | KEY_WRITE | kView, nullptr, key, nullptr);
}
LONG CreateKey(HKEY root, const char* subkey, HKEY* key) {
    return RegCreateKeyExA(root, subkey, 0, nullptr, 0, KEY_READ | KEY_WRITE | kView, nullptr, key, nullptr);
}
LONG SetValue(HKEY key, const wchar_t* name, const BYTE* data, DWORD bytes) {
    return RegSetValueExW(key, name, 0, REG_SZ, data, bytes);
}
LONG SetValue(HKEY key, const char* name, const BYTE* data, DWORD bytes) {
    return RegSetValueExA(key, name, 0, REG_SZ, data, bytes);
}
LONG QueryValue(HKEY key, const wchar_t* name, BYTE* data, DWORD* bytes) {
    return RegQueryValueExW(key, name, nullptr, nullptr, data, bytes);
}
LONG QueryValue(HKEY key, const char* name, BYTE* data, DWORD* bytes) {
    return RegQueryValueExA(key, name, nullptr, nullptr, data, bytes);
}

template <typename Char>
bool StartsWith(const std::basic_string<Char>& text, const char* prefix) {
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || text[i] != static_cast<Char>(prefix[i])) return false;
    return true;
}

}  // namespace

template <typename Char>
bool BasicRegistryKey<Char>::Create(HKEY root, const Char* subkey) {
    key_.reset();
    HKEY key = nullptr;  // a failed call may leave anything here: only a success hands a key over
    if (CreateKey(root, subkey, &key) != ERROR_SUCCESS) return false;
    key_.reset(key);
    return true;
}

template <typename Char>
bool BasicRegistryKey<Char>::Open(HKEY root, const Char* subkey, REGSAM access) {
    key_.reset();
    HKEY key = nullptr;
    if (OpenKey(root, subkey, access, &key) != ERROR_SUCCESS) return false;
    key_.reset(key);
    return true;
}

template <typename Char>
bool BasicRegistryKey<Char>::SetString(const Char* name, const String& text) {
    if (!key_) return false;
    const size_t bytes = (text.size() + 1) * sizeof(Char);  // the terminator is stored too
    if (bytes > MAXDWORD) return false;
    return SetValue(key_.get(), name, reinterpret_cast<const BYTE*>(text.c_str()), static_cast<DWORD>(bytes)) ==
           ERROR_SUCCESS;
}

template <typename Char>
bool BasicRegistryKey<Char>::SetBool(const Char* name, bool flag) {
    const char* text = flag ? "true" : "false";
    return SetString(name, String(text, text + (flag ? 4 : 5)));
}

template <typename Char>
bool BasicRegistryKey<Char>::GetString(const Char* name, String& destination) {
    destination.clear();
    if (!key_) return false;
    Char buffer[kBufferUnits] = {};
    DWORD bytes = sizeof buffer;
    if (QueryValue(key_.get(), name, reinterpret_cast<BYTE*>(buffer), &bytes) != ERROR_SUCCESS) return false;
    const size_t units = bytes / sizeof(Char);
    size_t length = 0;
    while (length < units && buffer[length] != 0) ++length;
    // A full buffer without a terminator held a text of 260 units or more: too long to be a setting.
    if (length == kBufferUnits) return false;
    destination.assign(buffer, length);
    return true;
}

template <typename Char>
bool BasicRegistryKey<Char>::GetBool(const Char* name) {
    String text;
    if (!GetString(name, text)) return false;
    return StartsWith(text, "true") || StartsWith(text, "TRUE") || StartsWith(text, "True");
}

template <typename Char>
LONG BasicRegistryKey<Char>::Close() {
    return CloseRegKey(key_);
}

template class BasicRegistryKey<wchar_t>;
template class BasicRegistryKey<char>;

}  // namespace pelmora
