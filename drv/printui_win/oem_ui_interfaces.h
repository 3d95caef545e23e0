#pragma once
// The core printer driver's plug-in interfaces and parameter blocks, declared here from their
// published descriptions (the platform's SDK headers for the cross compiler do not carry them).
// The layouts are fixed by the core driver, so each is checked against the 64-bit layout it
// reads and writes. The common property sheet types come from the platform's compstui.h.
#include <windows.h>
#include <compstui.h>
#include <unknwn.h>

#include <cstddef>

namespace pelmora::printui {

// The fixed class the core driver asks a user-interface plug-in for.
constexpr CLSID kPluginClassId = {0xABCE80D7, 0x9F46, 0x11D1, {0x88, 0x2A, 0x00, 0xC0, 0x4F, 0xB9, 0x61, 0xEC}};
constexpr IID kIidPrintOemUi = {0xC6A7A9D0, 0x774C, 0x11D1, {0x94, 0x7F, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};
constexpr IID kIidPrintOemDriverUi = {0x92B05D50, 0x78BC, 0x11D1, {0x94, 0x80, 0x00, 0xA0, 0xC9, 0x06, 0x40, 0xB8}};

// GetInfo questions, DevMode requests, CommonUIProp modes and colour profile answers.
constexpr DWORD kOemGetSignature = 1;
constexpr DWORD kOemGetInterfaceVersion = 2;
constexpr DWORD kOemGetVersion = 3;
constexpr DWORD kOemGetPublisher = 4;
constexpr DWORD kOemDevmodeSize = 1;
constexpr DWORD kOemDevmodeDefault = 2;
constexpr DWORD kOemDevmodeConvert = 3;
constexpr DWORD kOemDevmodeMerge = 4;
constexpr DWORD kOemCommonUiDocument = 1;
constexpr DWORD kOemCommonUiPrinter = 2;
constexpr ULONG kQueryDeviceProfile = 0;
constexpr FLONG kProfileOnDisk = 2;

// Opaque objects of the core driver that the plug-in only passes along.
struct OEMUIOBJ;
struct DEVQUERYPRINT_INFO;

// The extra header every plug-in's private devmode starts with.
struct OEM_DMEXTRAHEADER {
    DWORD dwSize;
    DWORD dwSignature;
    DWORD dwVersion;
};

struct OEMDMPARAM {
    DWORD cbSize;
    void* pdriverobj;
    HANDLE hPrinter;
    HANDLE hModule;
    DEVMODEW* pPublicDMIn;
    DEVMODEW* pPublicDMOut;
    void* pOEMDMIn;
    void* pOEMDMOut;
    DWORD cbBufSize;
};

struct OEMCUIPPARAM;
using OEMCUIPCALLBACK = LONG(APIENTRY*)(CPSUICBPARAM* callbackParameters, OEMCUIPPARAM* pluginParameters);

struct OEMCUIPPARAM {
    DWORD cbSize;
    OEMUIOBJ* poemuiobj;
    HANDLE hPrinter;
    wchar_t* pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    DEVMODEW* pPublicDM;
    void* pOEMDM;
    DWORD dwFlags;
    OPTITEM* pDrvOptItems;
    DWORD cDrvOptItems;
    OPTITEM* pOEMOptItems;
    DWORD cOEMOptItems;
    void* pOEMUserData;
    OEMCUIPCALLBACK OEMCUIPCallback;
};

// What PROPSHEETUI_INFO::lParamInit points at when the core driver asks for the plug-in's pages.
struct OEMUIPSPARAM {
    DWORD cbSize;
    OEMUIOBJ* poemuiobj;
    HANDLE hPrinter;
    wchar_t* pPrinterName;
    HANDLE hModule;
    HANDLE hOEMHeap;
    DEVMODEW* pPublicDM;
    void* pOEMDM;
    void* pOEMUserData;
    DWORD dwFlags;
    void* pOemEntry;
};

#ifdef _WIN64
static_assert(sizeof(OEM_DMEXTRAHEADER) == 12);
static_assert(sizeof(OEMDMPARAM) == 72);
static_assert(offsetof(OEMDMPARAM, pdriverobj) == 8);
static_assert(offsetof(OEMDMPARAM, pOEMDMIn) == 48);
static_assert(offsetof(OEMDMPARAM, pOEMDMOut) == 56);
static_assert(offsetof(OEMDMPARAM, cbBufSize) == 64);
static_assert(sizeof(OEMCUIPPARAM) == 120);
static_assert(offsetof(OEMCUIPPARAM, hPrinter) == 16);
static_assert(offsetof(OEMCUIPPARAM, pOEMDM) == 56);
static_assert(offsetof(OEMCUIPPARAM, dwFlags) == 64);
static_assert(offsetof(OEMCUIPPARAM, pOEMOptItems) == 88);
static_assert(offsetof(OEMCUIPPARAM, cOEMOptItems) == 96);
static_assert(offsetof(OEMCUIPPARAM, OEMCUIPCallback) == 112);
static_assert(sizeof(OEMUIPSPARAM) == 88);
static_assert(offsetof(OEMUIPSPARAM, hPrinter) == 16);
static_assert(offsetof(OEMUIPSPARAM, pPublicDM) == 48);
static_assert(offsetof(OEMUIPSPARAM, dwFlags) == 72);
static_assert(sizeof(OPTITEM) == 88);
static_assert(offsetof(OPTITEM, Sel) == 24);
static_assert(offsetof(OPTITEM, DMPubID) == 52);
static_assert(sizeof(CPSUICBPARAM) == 64);
static_assert(sizeof(PROPSHEETUI_INFO) == 48);
static_assert(offsetof(PROPSHEETUI_INFO, lParamInit) == 24);
static_assert(offsetof(PROPSHEETUI_INFO, Result) == 40);
static_assert(sizeof(SETRESULT_INFO) == 24);
#endif

// The methods common to the core driver's plug-ins, in their published order.
struct IPrintOemCommon : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetInfo(DWORD mode, void* buffer, DWORD bufferBytes, DWORD* bytesNeeded) = 0;
    virtual HRESULT STDMETHODCALLTYPE DevMode(DWORD mode, OEMDMPARAM* parameters) = 0;
};

// The user-interface plug-in, in its published order.
struct IPrintOemUI : public IPrintOemCommon {
    virtual HRESULT STDMETHODCALLTYPE PublishDriverInterface(IUnknown* driver) = 0;
    virtual HRESULT STDMETHODCALLTYPE CommonUIProp(DWORD mode, OEMCUIPPARAM* parameters) = 0;
    virtual HRESULT STDMETHODCALLTYPE DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE DevQueryPrintEx(OEMUIOBJ* uiObject, DEVQUERYPRINT_INFO* info,
                                                      DEVMODEW* publicDevmode, void* privateDevmode) = 0;
    virtual HRESULT STDMETHODCALLTYPE DeviceCapabilities(OEMUIOBJ* uiObject, HANDLE printer, wchar_t* deviceName,
                                                         WORD capability, void* output, DEVMODEW* publicDevmode,
                                                         void* privateDevmode, DWORD old, DWORD* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpgradePrinter(DWORD level, BYTE* upgradeInfo) = 0;
    virtual HRESULT STDMETHODCALLTYPE PrinterEvent(wchar_t* printerName, INT driverEvent, DWORD flags,
                                                   LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE DriverEvent(DWORD driverEvent, DWORD level, BYTE* driverInfo, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryColorProfile(HANDLE printer, OEMUIOBJ* uiObject, DEVMODEW* publicDevmode,
                                                        void* privateDevmode, ULONG queryMode, void* profileData,
                                                        ULONG* profileBytes, FLONG* profileFlags) = 0;
    virtual HRESULT STDMETHODCALLTYPE FontInstallerDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT STDMETHODCALLTYPE UpdateExternalFonts(HANDLE printer, HANDLE heap, wchar_t* cartridges) = 0;
};

// The core driver's support interface for user-interface plug-ins; the plug-in holds it only.
struct IPrintOemDriverUI : public IUnknown {
    virtual HRESULT STDMETHODCALLTYPE DrvGetDriverSetting(void* driverObject, const char* feature, void* output,
                                                          DWORD outputBytes, DWORD* bytesNeeded,
                                                          DWORD* optionsReturned) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrvUpgradeRegistrySetting(HANDLE printer, const char* feature,
                                                                const char* option) = 0;
    virtual HRESULT STDMETHODCALLTYPE DrvUpdateUISetting(void* driverObject, void* optionItem, DWORD previousSelection,
                                                         DWORD mode) = 0;
};

}  // namespace pelmora::printui
