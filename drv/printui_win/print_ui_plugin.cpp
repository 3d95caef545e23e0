/*
 * Answers the core driver's calls by checking the arguments, passing the work to the devmode,
 * option item and page registration code, and turning the outcome into an HRESULT. PluginCall
 * wraps the bodies that do work, so exceptions stop here, and most refusals go through FailWith to
 * set the last error as well. Both property sheet members share AnswerSheet and differ only in the
 * kind they pass.
 */
#include "drv/printui_win/print_ui_plugin.h"

#include <cstring>
#include <new>

#include "drv/printui/plugin_answers.h"
#include "drv/printui/private_devmode.h"
#include "drv/printui_win/option_item.h"
#include "drv/printui_win/page_registration.h"
#include "drv/printui_win/plugin_call.h"
#include "drv/printui_win/plugin_module.h"

namespace pelmora::printui {
namespace {

constexpr wchar_t kSheetTitle[] = L"OEM UI Page";

// What the core driver is told when a property sheet of the plug-in is set up or ends.
enum class SheetKind { Document, Printer };

// Handles one sheet notification. The HRESULT says whether the call was understood, while
// info->Result carries the answer itself, so a failed page add still returns S_OK with the add
// call's result in info->Result.
HRESULT AnswerSheet(SheetKind kind, PROPSHEETUI_INFO* info, LPARAM lParam) {
    // The version is checked before other members are read, since they depend on the structure's
    // layout.
    if (!info || info->Version != PROPSHEETUI_INFO_VERSION) return FailWith(ERROR_INVALID_PARAMETER);
    switch (info->Reason) {
        case PROPSHEETUI_REASON_INIT:
            info->Result = kind == SheetKind::Document ? AddDocumentPages(*info) : AddPrinterPages(*info);
            break;
        case PROPSHEETUI_REASON_GET_INFO_HEADER: {
            // What lParam points to depends on the reason: a header to fill in here, a
            // SETRESULT_INFO for SET_RESULT.
            auto* header = reinterpret_cast<PROPSHEETUI_INFO_HEADER*>(lParam);
            if (!header) return FailWith(ERROR_INVALID_PARAMETER);
            header->pTitle = const_cast<wchar_t*>(kSheetTitle);  // the sheet only reads it
            info->Result = 1;
            break;
        }
        case PROPSHEETUI_REASON_DESTROY:
            // Only the document sheet reports a result of 1 to its parent before it goes; the
            // printer sheet just answers 1.
            if (kind == SheetKind::Document && info->pfnComPropSheet)
                info->pfnComPropSheet(info->hComPropSheet, CPSFUNC_SET_RESULT, 0, 1);
            info->Result = 1;
            break;
        case PROPSHEETUI_REASON_SET_RESULT: {
            const auto* result = reinterpret_cast<const SETRESULT_INFO*>(lParam);
            if (!result) return FailWith(ERROR_INVALID_PARAMETER);
            // Hands the child page's result on unchanged.
            info->Result = result->Result;
            break;
        }
        default:
            info->Result = 0;
            break;
    }
    return S_OK;
}

}  // namespace

PrintUiPlugin::PrintUiPlugin() { CountObjectMade(); }
PrintUiPlugin::~PrintUiPlugin() { CountObjectDeleted(); }

HRESULT PrintUiPlugin::Create(REFIID riid, void** object) {
    // The local reference ends with this statement, so an interface the object does not have also
    // deletes it.
    return PluginCall([&] { return MakeComObject<PrintUiPlugin>()->QueryInterface(riid, object); });
}

void* PrintUiPlugin::InterfaceOf(REFIID riid) noexcept {
    return riid == IID_IUnknown || riid == kIidPrintOemUi ? static_cast<IPrintOemUI*>(this) : nullptr;
}

STDMETHODIMP PrintUiPlugin::GetInfo(DWORD mode, void* buffer, DWORD bufferBytes, DWORD* bytesNeeded) {
    return PluginCall([&] {
        if (!bytesNeeded) return FailWith(ERROR_INVALID_PARAMETER);
        // A null buffer counts as 0 bytes whatever bufferBytes says, so a caller can ask for the
        // size alone.
        const InfoAnswer answer = AnswerInfo(mode, buffer ? bufferBytes : 0);
        // Handled before the size is written: an invalid request leaves *bytesNeeded alone, while
        // the other outcomes set it, failures included.
        if (answer.failure == AnswerFailure::InvalidParameter) return FailWith(ERROR_INVALID_PARAMETER);
        *bytesNeeded = answer.sizeNeeded;
        switch (answer.failure) {
            case AnswerFailure::None:
                std::memcpy(buffer, &answer.value, sizeof answer.value);
                return S_OK;
            case AnswerFailure::InsufficientBuffer:
                return FailWith(ERROR_INSUFFICIENT_BUFFER);
            case AnswerFailure::NotSupported:
                return FailWith(ERROR_NOT_SUPPORTED);
            default:
                return FailWith(ERROR_INVALID_PARAMETER);
        }
    });
}

STDMETHODIMP PrintUiPlugin::DevMode(DWORD mode, OEMDMPARAM* parameters) {
    return PluginCall([&] {
        // The range check lets the switch below do without a default case.
        if (!parameters || mode < kOemDevmodeSize || mode > kOemDevmodeMerge) return FailWith(ERROR_INVALID_PARAMETER);
        const void* input = parameters->pOEMDMIn;
        auto* output = static_cast<OemPrivateDevmode*>(parameters->pOEMDMOut);
        switch (mode) {
            case kOemDevmodeSize:
                // Tells the core driver how many bytes to set aside for the private part.
                parameters->cbBufSize = kPrivateDevmodeSize;
                break;
            case kOemDevmodeDefault:
                // Only the default mode insists on an output; convert and merge without one do
                // nothing and still succeed.
                if (!output) return FailWith(ERROR_INVALID_PARAMETER);
                *output = DefaultPrivateDevmode();
                break;
            case kOemDevmodeConvert:
                if (input && output) ConvertPrivateDevmode(input, *output);
                break;
            case kOemDevmodeMerge:
                // The input is not checked here, so MergePrivateDevmode can be given a null one.
                if (output) MergePrivateDevmode(input, *output);
                break;
        }
        return S_OK;
    });
}

STDMETHODIMP PrintUiPlugin::PublishDriverInterface(IUnknown* driver) {
    return PluginCall([&] {
        // The first interface published is kept; later calls succeed without looking at their
        // argument.
        if (driver_) return S_OK;
        if (!driver) return FailWith(ERROR_INVALID_PARAMETER);
        // The query adds the reference that driver_ then owns.
        if (FAILED(driver->QueryInterface(kIidPrintOemDriverUi, reinterpret_cast<void**>(driver_.GetAddressOf())))) {
            // Leaves the member empty, so that a later call can try again.
            driver_.Reset();
            return E_FAIL;
        }
        return S_OK;
    });
}

STDMETHODIMP PrintUiPlugin::CommonUIProp(DWORD mode, OEMCUIPPARAM* parameters) {
    return PluginCall([&] {
        if (!parameters || (mode != kOemCommonUiDocument && mode != kOemCommonUiPrinter))
            return FailWith(ERROR_INVALID_PARAMETER);
        // First of two calls: without an item array only the count is answered. The second call
        // brings the array and goes on below.
        if (!parameters->pOEMOptItems) {
            parameters->cOEMOptItems = 1;  // the core driver asks again with room for it
            return S_OK;
        }
        if (mode == kOemCommonUiPrinter) ReadPrinterItemValue(parameters->hPrinter);
        // The mode decides where the selection ends up: the private devmode for a document, the
        // printer's data for a printer.
        parameters->OEMCUIPCallback = mode == kOemCommonUiDocument ? &DocumentItemCallback : &PrinterItemCallback;
        // Clears as many items as the core driver passed, though the callbacks use only the first.
        for (DWORD i = 0; i < parameters->cOEMOptItems; ++i) ResetOptionItem(parameters->pOEMOptItems[i]);
        return S_OK;
    });
}

STDMETHODIMP PrintUiPlugin::DocumentPropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
    return PluginCall([&] { return AnswerSheet(SheetKind::Document, info, lParam); });
}

STDMETHODIMP PrintUiPlugin::DevicePropertySheets(PROPSHEETUI_INFO* info, LPARAM lParam) {
    return PluginCall([&] { return AnswerSheet(SheetKind::Printer, info, lParam); });
}

STDMETHODIMP PrintUiPlugin::QueryColorProfile(HANDLE, OEMUIOBJ*, DEVMODEW*, void*, ULONG queryMode, void* profileData,
                                              ULONG* profileBytes, FLONG* profileFlags) {
    return PluginCall([&] {
        // Other query modes fail without a new last error.
        if (queryMode != kQueryDeviceProfile) return E_FAIL;
        if (!profileBytes) return FailWith(ERROR_INVALID_PARAMETER);
        // A null or short buffer gets the required size back, so the caller can allocate it and
        // ask again.
        if (!profileData || *profileBytes < kColorProfileBufferBytes) {
            *profileBytes = kColorProfileBufferBytes;
            return FailWith(ERROR_INSUFFICIENT_BUFFER);
        }
        // Guarantees at compile time that the copy below stays within the size just checked.
        static_assert(sizeof kColorProfileName <= kColorProfileBufferBytes);
        std::memcpy(profileData, kColorProfileName, sizeof kColorProfileName);
        *profileBytes = kColorProfileBufferBytes;
        // The flags are optional; the answer succeeds without them.
        if (profileFlags) *profileFlags = kProfileOnDisk;
        return S_OK;
    });
}

}  // namespace pelmora::printui
