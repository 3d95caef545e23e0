#include "converter/app_win/registry_services.h"

#include <objbase.h>
#include <shellapi.h>

#include "common/win/com_owners.h"

namespace pelmora::converter {

RegistrySettingsReader::RegistrySettingsReader() {
    key_.Open(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, KEY_QUERY_VALUE);
}

std::wstring RegistrySettingsReader::ReadText(const wchar_t* name) {
    std::wstring text;
    key_.GetString(name, text);
    return text;
}

bool RegistrySettingsReader::ReadFlag(const wchar_t* name) { return key_.GetBool(name); }

void RegistryProgressWriter::WriteProgressValue(const wchar_t* name, const std::wstring& text) {
    RegistryKey key;
    if (key.Open(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, KEY_SET_VALUE)) key.SetString(name, text);
}

bool ShellLauncher::Launch(const std::wstring& application, const std::wstring& parameters) {
    // The shell may hand the start to COM objects; a program file starts without them, so a
    // thread COM cannot be readied on still tries the start.
    const ComApartment apartment(COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    SHELLEXECUTEINFOW info = {};
    info.cbSize = sizeof info;
    // The program exits right after: let the shell finish the start before returning.
    info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = application.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.nShow = SW_SHOW;
    // Success is TRUE with an instance value above 32; below it is the shell's error code.
    return ShellExecuteExW(&info) && reinterpret_cast<INT_PTR>(info.hInstApp) > 32;
}

}  // namespace pelmora::converter
