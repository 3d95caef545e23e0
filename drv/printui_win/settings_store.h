#pragma once
// The File Options page's settings in the printer's settings key.
#include <string>
#include <vector>

#include "drv/printui/file_options.h"

namespace pelmora::printui {

// The eleven settings; what cannot be read is "" or false.
PrinterSettingsValues LoadSettings();

// Creates the key when needed and writes every value; "" when all were written, else a message
// for the user.
std::wstring WriteSettings(const std::vector<SettingWrite>& writes);

}  // namespace pelmora::printui
