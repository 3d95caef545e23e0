#pragma once
// The converter's settings and progress values in the printer settings key (HKLM, 64-bit view).
#include "converter/core/converter_run.h"
#include "converter/core/services.h"
#include "converter/core/settings.h"
#include "drv/registry_key_win/registry_key.h"

namespace pelmora::converter {

// Opens the key for reading once; a key that cannot be opened reads as empty texts and false.
class RegistrySettingsReader : public SettingsReader {
public:
    RegistrySettingsReader();
    std::wstring ReadText(const wchar_t* name) override;
    bool ReadFlag(const wchar_t* name) override;

private:
    RegistryKey key_;
};

// Each value with its own open (set-value access only), write and close. The converter never
// creates the key: without it the values are lost.
class RegistryProgressWriter : public ProgressWriter {
public:
    void WriteProgressValue(const wchar_t* name, const std::wstring& text) override;
};

// Starts the application through the shell: its path is the file to run, the list its parameters.
class ShellLauncher : public AppLauncher {
public:
    bool Launch(const std::wstring& application, const std::wstring& parameters) override;
};

}  // namespace pelmora::converter
