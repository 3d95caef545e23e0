// PelmoraPrinter: started by the printer's output stage once per print job with the base path
// of the page images in double quotes and the page count. No window, always exit code 0.
#include <windows.h>

#include <memory>

#include "converter/core/converter_run.h"
#include "converter/app/registry_services.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR argumentText, int) {
  using namespace pelmora::converter;
  RegistryProgressWriter progress;
  ShellLauncher launcher;
  ConverterServices services;
  services.openSettings = [] { return std::make_unique<RegistrySettingsReader>(); };
  services.progress = &progress;
  services.launcher = &launcher;
  return RunConverter(argumentText ? argumentText : L"", services);
}
