// Entry points of the Pelmora5 library: loading, class objects, unloading, registration.
#include <windows.h>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/site_lock_win/allowed_sites_store.h"
#include "activex/core/upload_win/xmlhttp_post_channel.h"
#include "activex/dll_win/class_factory.h"
#include "activex/dll_win/registration.h"
#include "activex/editor_win/editor_object.h"
#include "activex/upload_control/blocks_win/winhttp_block_transport.h"
#include "activex/upload_control/control_win/upload_control_object.h"
#include "common/win/module.h"

using namespace pelmora;

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            return ThreadStateAttachProcess() ? TRUE : FALSE;
        case DLL_THREAD_DETACH:
            ThreadStateDetachThread();
            break;
        case DLL_PROCESS_DETACH:
            ThreadStateDetachProcess();
            break;
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (clsid == CLSID_Pelmora5) return ClassFactory::Create(&EditorObject::Create, riid, object);
    if (clsid == CLSID_PelmoraMFU5) return ClassFactory::Create(&UploadControlObject::Create, riid, object);
    return CLASS_E_CLASSNOTAVAILABLE;
}

STDAPI DllCanUnloadNow() {
    // Windows, subclasses and timers of the library (a capture prompt the page left open, a thread's
    // hidden form) hold module locks: their procedures are the library's code.
    return EditorObject::LiveObjects() == 0 && UploadControlObject::LiveObjects() == 0 && ClassFactory::Locks() == 0 &&
                   XmlHttpPostChannel::PendingReleases() == 0 && WinHttpBlockTransport::PendingRequests() == 0 &&
                   ModuleLocks() == 0
               ? S_OK
               : S_FALSE;
}

// Registration builds its key texts in memory: running out of it fails the call, not regsvr32.
STDAPI DllRegisterServer() {
    return GuardedCall(IID_NULL, [] { return RegisterLibrary(); });
}

STDAPI DllUnregisterServer() {
    return GuardedCall(IID_NULL, [] { return UnregisterLibrary(); });
}

// regsvr32 /i:"https://app.example.com *.corp.example.com" Pelmora5.dll: the sites allowed to use
// the library on this machine (regsvr32 /u /i:"..." takes them out again; /u /i:"" all of them).
// A malformed entry fails the command and changes nothing.
STDAPI DllInstall(BOOL install, PCWSTR command) {
    return GuardedCall(IID_NULL, [&] {
        ChangeAllowedSites(install != FALSE, command ? std::wstring(command) : std::wstring());
        return S_OK;
    });
}
