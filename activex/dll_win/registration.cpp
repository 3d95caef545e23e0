#include "activex/dll_win/registration.h"

#include <oleauto.h>
#include <wrl/client.h>

#include <string>

#include "activex/core/com_win/Pelmora5.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/system_text.h"
#include "pelmora_version.h"

namespace pelmora {
namespace {

struct ClassEntry {
    const CLSID* clsid;
    const wchar_t* name;
    const wchar_t* progId;
    bool control;  // an ActiveX control with a window: hosts look for the Control and MiscStatus keys
};

const ClassEntry kClasses[] = {
    {&CLSID_Pelmora5, L"Pelmora5", L"Corvane.Pelmora5", false},
    {&CLSID_PelmoraMFU5, L"PelmoraMFU5", L"Corvane.PelmoraMFU5", true},
};

// OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT | OLEMISC_ACTIVATEWHENVISIBLE |
// OLEMISC_SETCLIENTSITEFIRST: the control is activated in place as soon as it is shown, and
// wants its client site before it is initialised.
const wchar_t kControlMiscStatus[] = L"131473";

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(ThisModule(), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return L"";
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

HRESULT SetValue(const std::wstring& keyPath, const wchar_t* name, const std::wstring& value) {
    UniqueRegKey key;
    LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                     KEY_SET_VALUE, nullptr, key.out(), nullptr);
    if (status != ERROR_SUCCESS) return HRESULT_FROM_WIN32(status);
    status = RegSetValueExW(key.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    return HRESULT_FROM_WIN32(status);
}

HRESULT RegisterClass(const ClassEntry& entry, const std::wstring& modulePath) {
    const std::wstring clsid = GuidText(*entry.clsid);
    const std::wstring classKey = L"CLSID\\" + clsid;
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
    if (!entry.control) return S_OK;
    HRESULT result = SetValue(classKey + L"\\Control", nullptr, L"");
    if (SUCCEEDED(result)) result = SetValue(classKey + L"\\MiscStatus", nullptr, L"0");
    if (SUCCEEDED(result)) result = SetValue(classKey + L"\\MiscStatus\\1", nullptr, kControlMiscStatus);
    return result;
}

// Removes a key and everything below it. A key that is already absent is what unregistration
// wants; only other failures count.
HRESULT DeleteTree(const std::wstring& keyPath) {
    const LSTATUS status = RegDeleteTreeW(HKEY_CLASSES_ROOT, keyPath.c_str());
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : HRESULT_FROM_WIN32(status);
}

// True unless the key is known to be absent (a key that cannot be opened for another reason is there).
bool KeyMayExist(const std::wstring& keyPath) {
    UniqueRegKey key;
    return RegOpenKeyExW(HKEY_CLASSES_ROOT, keyPath.c_str(), 0, KEY_READ, key.out()) != ERROR_FILE_NOT_FOUND;
}

}  // namespace

HRESULT RegisterLibrary() {
    const std::wstring path = ModulePath();
    if (path.empty()) return HRESULT_FROM_WIN32(GetLastError());
    for (const ClassEntry& entry : kClasses) {
        const HRESULT result = RegisterClass(entry, path);
        if (FAILED(result)) return result;
    }
    Microsoft::WRL::ComPtr<ITypeLib> library;
    HRESULT result = LoadTypeLibEx(path.c_str(), REGKIND_NONE, &library);
    if (FAILED(result)) return result;
    return RegisterTypeLib(library.Get(), const_cast<LPOLESTR>(path.c_str()), nullptr);
}

HRESULT UnregisterLibrary() {
    // Every piece is removed even after a failure; the first failure is the answer.
    HRESULT firstFailure = S_OK;
    const auto note = [&](HRESULT result) {
        if (FAILED(result) && SUCCEEDED(firstFailure)) firstFailure = result;
    };
    for (const ClassEntry& entry : kClasses) {
        note(DeleteTree(L"CLSID\\" + GuidText(*entry.clsid)));
        note(DeleteTree(entry.progId));
    }
#ifdef _WIN64
    const SYSKIND kind = SYS_WIN64;
#else
    const SYSKIND kind = SYS_WIN32;
#endif
    const HRESULT typeLibrary = UnRegisterTypeLib(LIBID_Corvane, 5, 2, LOCALE_NEUTRAL, kind);
    // A library that is not registered fails the call too, with a code that says little
    // (E_INVALIDARG, TYPE_E_REGISTRYACCESS): it counts only while the library's key is still there.
    if (FAILED(typeLibrary) && KeyMayExist(L"TypeLib\\" + GuidText(LIBID_Corvane))) note(typeLibrary);
    return firstFailure;
}

}  // namespace pelmora
