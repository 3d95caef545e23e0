/*
 * Backs the converter's settings, progress values and application start with one HKLM key and the
 * shell. The reader keeps its key open for its lifetime, while each progress write opens its own
 * with set-value access only.
 */
#include "converter/app/registry_services.h"

#include <objbase.h>
#include <shellapi.h>

namespace pelmora::converter {

const wchar_t kPrinterSettingsKey[] = L"SOFTWARE\\PelmoraPrinter";

RegistrySettingsReader::RegistrySettingsReader() { key_.Open(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, KEY_QUERY_VALUE); }

std::wstring RegistrySettingsReader::ReadText(const wchar_t* name) {
  std::wstring text;
  key_.GetString(name, text);
  return text;
}

bool RegistrySettingsReader::ReadFlag(const wchar_t* name) { return key_.GetBool(name); }

// The write depends on the open: when the key cannot be opened, the value is dropped without any
// report.
void RegistryProgressWriter::WriteProgressValue(const wchar_t* name, const std::wstring& text) {
  RegistryKey key;
  if (key.Open(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, KEY_SET_VALUE)) key.SetString(name, text);
}

void ShellLauncher::Launch(const std::wstring& application, const std::wstring& parameters) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  SHELLEXECUTEINFOW info = {};
  info.cbSize = sizeof info;
  // The program exits right after: let the shell finish the start before returning.
  info.fMask = SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
  info.lpVerb = L"open";
  info.lpFile = application.c_str();
  info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
  info.nShow = SW_SHOW;
  ShellExecuteExW(&info);
  // Balances only an initialisation that succeeded, S_FALSE included; a failure such as
  // RPC_E_CHANGED_MODE took no reference to give back.
  if (SUCCEEDED(com)) CoUninitialize();
}

}  // namespace pelmora::converter
