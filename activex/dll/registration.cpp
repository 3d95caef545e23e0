/*
 * Writes and removes the registry entries through which COM finds the library's class, and
 * registers the type library held in the same module file. RegisterLibrary finds the module's
 * path, writes each class's keys, then loads the type library from that path; it stops at the
 * first failure and leaves in place what was already written. SetLibraryInstance has to come
 * first, because with a null instance the path found is that of the process's executable.
 */
#include "activex/dll/registration.h"

#include <oleauto.h>
#include <wrl/client.h>

#include <string>

#include "activex/editor/Pelmora5.h"
#include "activex/core/general_win/win_handles.h"
#include "pelmora_version.h"

namespace pelmora {
namespace {

HINSTANCE g_instance = nullptr;

struct ClassEntry {
    const CLSID* clsid;
    const wchar_t* name;
    const wchar_t* progId;
};

const ClassEntry kClasses[] = {
    {&CLSID_Pelmora5, L"Pelmora5", L"Corvane.Pelmora5"},
};

std::wstring GuidText(const GUID& guid) {
    wchar_t text[40] = {};
    // A GUID in braces takes 38 characters and the terminating zero one more, so 40 is enough.
    StringFromGUID2(guid, text, 40);
    return text;
}

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(g_instance, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        // A path that does not fit is cut and the full buffer size returned, so only a shorter
        // length proves the path whole. A 300-character path first returns 260, the buffer grows
        // to 520, and the second call returns 300.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

HRESULT SetValue(const std::wstring& keyPath, const wchar_t* name, const std::wstring& value) {
    HKEY raw = nullptr;
    // Opens the key if it exists and otherwise creates it with any missing parents, so registering
    // again simply overwrites the values. A null `name` below writes the key's default value.
    LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, &raw, nullptr);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    UniqueRegKey key(raw);
    // The size is in bytes and includes the terminating zero: "Apartment" has 9 characters, so (9
    // + 1) * 2 = 20 bytes are written.
    status = RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    return HRESULT_FROM_WIN32(status);
}

HRESULT RegisterClass(const ClassEntry& entry, const std::wstring& modulePath) {
    const std::wstring clsid = GuidText(*entry.clsid);
    const std::wstring classKey = L"CLSID\\" + clsid;
    // Each row is a key path, then a value name and its text. InprocServer32 appears twice because
    // it carries two values, the module path and the threading model.
    const std::pair<std::wstring, std::pair<const wchar_t*, std::wstring>> values[] = {
        {classKey, {nullptr, entry.name}},
        {classKey + L"\\InprocServer32", {nullptr, modulePath}},
        {classKey + L"\\InprocServer32", {L"ThreadingModel", L"Apartment"}},
        {classKey + L"\\ProgID", {nullptr, entry.progId}},
        {classKey + L"\\TypeLib", {nullptr, GuidText(LIBID_Corvane)}},
        {classKey + L"\\Version", {nullptr, L"" PELMORA_VERSION_SHORT_TEXT}},
        {entry.progId, {nullptr, entry.name}},
        {std::wstring(entry.progId) + L"\\CLSID", {nullptr, clsid}},
    };
    for (const auto& [key, value] : values) {
        const HRESULT result = SetValue(key, value.first, value.second);
        if (FAILED(result)) return result;
    }
    return S_OK;
}

}  // namespace

void SetLibraryInstance(HINSTANCE instance) { g_instance = instance; }

HRESULT RegisterLibrary() {
    const std::wstring path = ModulePath();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    for (const ClassEntry& entry : kClasses) {
        const HRESULT result = RegisterClass(entry, path);
        if (FAILED(result)) return result;
    }
    Microsoft::WRL::ComPtr<ITypeLib> library;
    // REGKIND_NONE only loads the library; registering it is left to the explicit call below,
    // whose result is the answer.
    HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
    if (FAILED(result)) return result;
    return RegisterTypeLib(library.Get(), const_cast<LPOLESTR>(path.c_str()), nullptr);
}

HRESULT UnregisterLibrary() {
    for (const ClassEntry& entry : kClasses) {
        RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + GuidText(*entry.clsid)).c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, entry.progId);
    }
#ifdef _WIN64
    const SYSKIND kind = SYS_WIN64;
#else
    const SYSKIND kind = SYS_WIN32;
#endif
    // Version 5.2 and the system kind select the registration to remove, so a 64-bit build takes
    // out only the 64-bit entry.
    UnRegisterTypeLib(LIBID_Corvane, 5, 2, LOCALE_NEUTRAL, kind);
    return S_OK;
}

}  // namespace pelmora
