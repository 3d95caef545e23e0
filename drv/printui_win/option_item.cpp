/*
 * Carries the selection of the first option item between the property page and its storage.
 * CommonUIProp clears the items with ResetOptionItem and installs one of the two callbacks, by
 * mode. DocumentItemCallback works in both directions on secondValue of the private devmode, while
 * PrinterItemCallback only writes, to the printer's data and on apply. Both run inside
 * PluginCallback, so an exception ends as CPSUICB_ACTION_NONE.
 */
#include "drv/printui_win/option_item.h"

#include <winspool.h>

#include "drv/printui/private_devmode.h"
#include "drv/printui_win/plugin_call.h"

namespace pelmora::printui {

void ResetOptionItem(OPTITEM& item) {
    item = OPTITEM{};
    // Has to follow the assignment above, which zeroes the whole structure, its size member
    // included.
    item.cbSize = sizeof(OPTITEM);
    item.DMPubID = DMPUB_NONE;
}

void ReadPrinterItemValue(HANDLE printer) {
    DWORD type = 0;
    DWORD value = 0;
    DWORD needed = 0;
    // The value is only read: a printer that has none yet answers an error, which changes nothing.
    GetPrinterDataW(printer, const_cast<wchar_t*>(kItemPrinterValue), &type, reinterpret_cast<BYTE*>(&value),
                    sizeof value, &needed);
}

LONG APIENTRY DocumentItemCallback(CPSUICBPARAM* callbackParameters, OEMCUIPPARAM* pluginParameters) {
    return PluginCallback<LONG>(CPSUICB_ACTION_NONE, [&] {
        LONG action = CPSUICB_ACTION_NONE;
        if (!callbackParameters || !pluginParameters || !pluginParameters->pOEMOptItems ||
            pluginParameters->cOEMOptItems < 1 || !pluginParameters->pOEMDM)
            return action;
        auto& record = *static_cast<OemPrivateDevmode*>(pluginParameters->pOEMDM);
        OPTITEM& item = pluginParameters->pOEMOptItems[0];
        switch (callbackParameters->Reason) {
            // Leaving the page stores the selection just as applying does, so the SETACTIVE case
            // finds it in the record on return.
            case CPSUICB_REASON_APPLYNOW:
            case CPSUICB_REASON_KILLACTIVE:
                record.secondValue = static_cast<uint32_t>(item.Sel);
                break;
            // The record wins over the item: with Sel 0 and secondValue 2, Sel becomes 2 and a
            // change is reported. Equal values report nothing.
            case CPSUICB_REASON_SETACTIVE:
                if (static_cast<uint32_t>(item.Sel) != record.secondValue) {
                    item.Sel = static_cast<LONG>(record.secondValue);
                    // The flag marks which item changed and the returned action tells the sheet to
                    // look for marked items; it takes both for the new selection to be shown.
                    item.Flags |= OPTIF_CHANGED;
                    action = CPSUICB_ACTION_OPTIF_CHANGED;
                }
                break;
            default:
                break;
        }
        return action;
    });
}

LONG APIENTRY PrinterItemCallback(CPSUICBPARAM* callbackParameters, OEMCUIPPARAM* pluginParameters) {
    return PluginCallback<LONG>(CPSUICB_ACTION_NONE, [&]() -> LONG {
        if (!callbackParameters || callbackParameters->Reason != CPSUICB_REASON_APPLYNOW || !pluginParameters ||
            !pluginParameters->pOEMOptItems || pluginParameters->cOEMOptItems < 1)
            return CPSUICB_ACTION_NONE;
        DWORD value = static_cast<DWORD>(pluginParameters->pOEMOptItems[0].Sel);
        // Nothing reads the value back; a printer that refuses it keeps its old one.
        SetPrinterDataW(pluginParameters->hPrinter, const_cast<wchar_t*>(kItemPrinterValue), REG_DWORD,
                        reinterpret_cast<BYTE*>(&value), sizeof value);
        return CPSUICB_ACTION_NONE;
    });
}

}  // namespace pelmora::printui
