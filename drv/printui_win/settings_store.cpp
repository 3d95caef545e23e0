/*
 * Reads the printer's output settings from one registry key under HKEY_LOCAL_MACHINE and writes
 * them back to it. Reading opens the key for queries alone and fetches each value by its registry
 * name; writing first makes sure the key exists, then reopens it with just the right to set values
 * and stores the caller's list in order.
 */
#include "drv/printui_win/settings_store.h"

#include "drv/registry_key_win/registry_key.h"

namespace pelmora::printui {

PrinterSettingsValues LoadSettings() {
    PrinterSettingsValues settings;
    RegistryKey key;
    key.Open(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, KEY_QUERY_VALUE);  // a missing key reads as empty
    key.GetString(L"tiff_format", settings.compressionText);
    key.GetString(L"file_format", settings.formatText);
    key.GetString(L"jpg_quality", settings.qualityText);
    settings.joinPages = key.GetBool(L"multipage");
    settings.startApplication = key.GetBool(L"load_extapp");
    key.GetString(L"color", settings.colourText);
    key.GetString(L"extapp", settings.application);
    key.GetString(L"path", settings.outputFolder);
    settings.useDocumentName = key.GetBool(L"originalname");
    key.GetString(L"file_name", settings.fileName);
    settings.addJobId = key.GetBool(L"jobid");
    key.Close();
    return settings;
}

namespace {

// The key lies in the machine's part of the registry, which standard users may read but not
// change: that is why a write fails.
constexpr wchar_t kNeedsAdministrator[] =
    L"The output settings are shared by every user of this computer, and changing them needs "
    L"administrator rights. They were not saved.";

}  // namespace

std::wstring WriteSettings(const std::vector<SettingWrite>& writes) {
    {
        // Create has its own scope and handle, so the key is there before it is opened again below
        // for KEY_SET_VALUE alone.
        RegistryKey key;
        if (!key.Create(HKEY_LOCAL_MACHINE, kPrinterSettingsKey)) return kNeedsAdministrator;
        key.Close();
    }
    RegistryKey key;
    if (!key.Open(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, KEY_SET_VALUE)) return kNeedsAdministrator;
    std::wstring failed;
    for (const SettingWrite& write : writes) {
        // SetString stands left of && so that it runs for the remaining values after one has
        // failed. If the second and third of four fail, the fourth is still stored and the message
        // names the second.
        if (!key.SetString(write.name, write.text) && failed.empty())
            failed = std::wstring(L"The setting \"") + write.name + L"\" cannot be written.";
    }
    key.Close();
    return failed;
}

}  // namespace pelmora::printui
