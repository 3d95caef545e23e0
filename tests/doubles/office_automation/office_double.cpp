// Entry points of the stand-in: class objects for the two ProgIDs and their registration.
#include <windows.h>
#include <oleauto.h>
#include <olectl.h>

#include <string>

#include "common/win/com_owners.h"
#include "common/win/owners.h"

#include "tests/doubles/office_automation/double_config.h"
#include "tests/doubles/office_automation/double_objects.h"
#include "tests/doubles/office_automation/presentation_objects.h"

namespace office_double {

namespace {

// Set in DllMain; registration needs it to find the path of this DLL.
HMODULE g_module = nullptr;
std::atomic<long> g_locks{0};

// classId and classText are the same identifier in two forms and must agree. The text goes into
// the registry, while DllGetClassObject compares the binary form, so a mismatch would load the DLL
// and then find no class.
struct Registered {
    CLSID classId;
    const wchar_t* classText;
    const wchar_t* progId;
};
// The one list for registering, unregistering and serving classes; a row added here takes part in
// all three.
const Registered kClasses[] = {
    {{0xb7c9f4ee, 0xcb87, 0x4922, {0xa8, 0xc8, 0xbf, 0x10, 0xc2, 0xa2, 0x5b, 0xd3}},
     L"{B7C9F4EE-CB87-4922-A8C8-BF10C2A25BD3}",
     L"Word.Application"},
    {{0xc898ac0d, 0x004c, 0x4d54, {0xa0, 0xf3, 0x4f, 0x75, 0x75, 0x2c, 0x55, 0x4a}},
     L"{C898AC0D-004C-4D54-A0F3-4F75752C554A}",
     L"WPS.Application"},
    {{0xd773edb4, 0xdd3f, 0x455e, {0x80, 0x99, 0x5e, 0x66, 0x4a, 0x6c, 0x39, 0x19}},
     L"{D773EDB4-DD3F-455E-8099-5E664A6C3919}",
     L"Excel.Application"},
    {{0x78bb0132, 0xdf28, 0x43eb, {0x81, 0x86, 0xb7, 0x3d, 0xaa, 0x50, 0x6d, 0xef}},
     L"{78BB0132-DF28-43EB-8186-B73DAA506DEF}",
     L"ET.Application"},
    {{0x5d0b7f3a, 0x8e21, 0x4c6d, {0x9b, 0x47, 0x1f, 0x3e, 0x62, 0xa8, 0x0c, 0x91}},
     L"{5D0B7F3A-8E21-4C6D-9B47-1F3E62A80C91}",
     L"PowerPoint.Application"},
    {{0x7a4e2c19, 0x3f65, 0x4b08, {0xa1, 0xd2, 0x6c, 0x58, 0x94, 0x0e, 0x37, 0xb4}},
     L"{7A4E2C19-3F65-4B08-A1D2-6C58940E37B4}",
     L"WPP.Application"},
};

// One factory class serves every row of the table; the ProgID it was made with decides which
// application it creates.
class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(const wchar_t* progId) : progId_(progId) {}
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = nullptr;
        // Aggregation is refused because the objects have no way to delegate to an outer one.
        if (outer) return CLASS_E_NOAGGREGATION;
        return Guarded([&] {
            // Asked at each creation, so a refused program still yields its class object, and the
            // failure shows only when an instance is requested.
            if (CreationRefused(progId_)) {
                Log(progId_, L"Refused");
                return CO_E_SERVER_EXEC_FAILURE;
            }
            if (IsPresentationProgram(progId_))
                return CreatePresentationApplication(progId_)->QueryInterface(riid, object);
            // The temporary owner keeps the first reference until QueryInterface has added the
            // caller's. If the interface is not supported, the new object is destroyed here.
            return CreateApplication(progId_)->QueryInterface(riid, object);
        });
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        lock ? ++g_locks : --g_locks;
        return S_OK;
    }

private:
    std::wstring progId_;
    std::atomic<ULONG> references_{1};
};

// A null name writes the key's default value, which is where COM looks for the server path and the
// CLSID.
bool SetValue(const std::wstring& key, const wchar_t* name, const std::wstring& value) {
    HKEY created = nullptr;  // a failed call may leave anything here: only a success hands a key over
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &created, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    const pelmora::UniqueRegKey handle(created);
    // The size is in bytes and includes the closing null: "Apartment" has 9 characters and takes
    // 20 bytes.
    return RegSetValueExW(handle.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Writes both directions for each class, from CLSID to the DLL path and from ProgID to CLSID. It
// stops at the first failure, and values written before then stay until the classes are
// unregistered.
HRESULT RegisterClasses() {
    wchar_t path[MAX_PATH];
    if (!GetModuleFileNameW(g_module, path, MAX_PATH)) return SELFREG_E_CLASS;
    for (const Registered& entry : kClasses) {
        const std::wstring classKey = std::wstring(L"CLSID\\") + entry.classText;
        const std::wstring progId = entry.progId;
        // The "Apartment" model has COM run each object on the single-threaded apartment that
        // created it, which suits application state kept in plain fields without locks.
        if (!SetValue(classKey, nullptr, progId + L" (test double)") ||
            !SetValue(classKey + L"\\InprocServer32", nullptr, path) ||
            !SetValue(classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment") ||
            !SetValue(classKey + L"\\ProgID", nullptr, progId) || !SetValue(progId, nullptr, progId) ||
            !SetValue(progId + L"\\CLSID", nullptr, entry.classText)) {
            return SELFREG_E_CLASS;
        }
    }
    return S_OK;
}

HRESULT UnregisterClasses() {
    // A key that is already gone is what unregistering wants; nothing else is asked of it.
    for (const Registered& entry : kClasses) {
        // Deletes the whole tree, so InprocServer32 and ProgID below the class key go with it.
        RegDeleteTreeW(HKEY_CLASSES_ROOT, (std::wstring(L"CLSID\\") + entry.classText).c_str());
        RegDeleteTreeW(HKEY_CLASSES_ROOT, entry.progId);
    }
    return S_OK;
}

}  // namespace

}  // namespace office_double

using namespace office_double;

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        // Without this handle, GetModuleFileNameW would return the path of the host program, and
        // that would be registered as the server.
        g_module = instance;
        // DllMain does nothing on thread start and end, so those notifications are switched off.
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT __stdcall DllGetClassObject(REFCLSID classId, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Finds the row by its binary class id and makes a new factory for each request. An id outside
    // the table leaves the caller's pointer null.
    for (const Registered& entry : kClasses) {
        if (IsEqualCLSID(classId, entry.classId)) {
            return Guarded(
                [&] { return pelmora::MakeComObject<ClassFactory>(entry.progId)->QueryInterface(riid, object); });
        }
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// The DLL may go only when no NamedDispatch object is alive and every LockServer lock has been
// undone; otherwise code still in use would be unmapped.
extern "C" HRESULT __stdcall DllCanUnloadNow() { return g_objects == 0 && g_locks == 0 ? S_OK : S_FALSE; }

// Guarded keeps C++ exceptions from crossing this C entry point into the registering program.
extern "C" HRESULT __stdcall DllRegisterServer() {
    return Guarded([] { return RegisterClasses(); });
}

// Also succeeds when the classes were never registered, so it can be run repeatedly.
extern "C" HRESULT __stdcall DllUnregisterServer() {
    return Guarded([] { return UnregisterClasses(); });
}
