/*
 * Declares the COM object that serves IPrintOemUI. It is made through Create, may receive the
 * driver's support interface through PublishDriverInterface, and then answers calls about devmode
 * data, option items and property sheets. Members it has no part in answer E_NOTIMPL.
 */
#pragma once
// The plug-in object the core printer driver creates and calls whenever it shows or updates
// printer or document properties.
#include <windows.h>

#include <wrl/client.h>

#include "common/win/com_object.h"
#include "common/win/com_owners.h"
#include "drv/printui_win/oem_ui_interfaces.h"

namespace pelmora::printui {

// Counts itself as a live object from constructor to destructor, which is what module unloading
// depends on.
class PrintUiPlugin final : public ComObject<IPrintOemUI> {
public:
    // A new object asked for `riid`; the answer of its QueryInterface.
    static HRESULT Create(REFIID riid, void** object);

    STDMETHODIMP GetInfo(DWORD mode, void* buffer, DWORD bufferBytes, DWORD* bytesNeeded) override;
    // Works on the private devmode only; mode selects between size, defaults, convert and merge.
    STDMETHODIMP DevMode(DWORD mode, OEMDMPARAM* parameters) override;
    STDMETHODIMP PublishDriverInterface(IUnknown* driver) override;
    // Called twice, first for the item count and then with the array to fill.
    STDMETHODIMP CommonUIProp(DWORD mode, OEMCUIPPARAM* parameters) override;
    STDMETHODIMP DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) override;
    STDMETHODIMP DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) override;
    // E_NOTIMPL tells the core driver that the plug-in does not take part, so it carries on by
    // itself.
    STDMETHODIMP DevQueryPrintEx(OEMUIOBJ*, DEVQUERYPRINT_INFO*, DEVMODEW*, void*) override { return E_NOTIMPL; }
    STDMETHODIMP DeviceCapabilities(OEMUIOBJ*, HANDLE, wchar_t*, WORD, void*, DEVMODEW*, void*, DWORD,
                                    DWORD*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP UpgradePrinter(DWORD, BYTE*) override { return E_NOTIMPL; }
    STDMETHODIMP PrinterEvent(wchar_t*, INT, DWORD, LPARAM) override { return E_NOTIMPL; }
    STDMETHODIMP DriverEvent(DWORD, DWORD, BYTE*, LPARAM) override { return E_NOTIMPL; }
    STDMETHODIMP QueryColorProfile(HANDLE printer, OEMUIOBJ* uiObject, DEVMODEW* publicDevmode, void* privateDevmode,
                                   ULONG queryMode, void* profileData, ULONG* profileBytes,
                                   FLONG* profileFlags) override;
    STDMETHODIMP FontInstallerDlgProc(HWND, UINT, WPARAM, LPARAM) override { return E_NOTIMPL; }
    STDMETHODIMP UpdateExternalFonts(HANDLE, HANDLE, wchar_t*) override { return E_NOTIMPL; }

private:
    // With the constructor and destructor private, MakeComObject is the way to make one, which
    // keeps it off the stack and under reference counting.
    template <typename Object, typename... Arguments>
    friend Microsoft::WRL::ComPtr<Object> pelmora::MakeComObject(Arguments&&... arguments);
    PrintUiPlugin();
    ~PrintUiPlugin() override;  // the support interface goes with the member
    // Answers null for an interface the object does not have.
    void* InterfaceOf(REFIID riid) noexcept override;

    // Empty until PublishDriverInterface succeeds, so test it before use.
    Microsoft::WRL::ComPtr<IPrintOemDriverUI> driver_;
};

}  // namespace pelmora::printui
