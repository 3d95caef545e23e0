// PelmoraPrinter: started by the printer's output stage once per print job with the base path
// of the page images in double quotes and the page count. No window, always exit code 0.
#include <windows.h>

#include <memory>
#include <thread>

#include "common/win/environment.h"
#include "common/win/error_boundary.h"
#include "converter/app_win/registry_services.h"
#include "converter/core/converter_run.h"
#include "converter/core/page_workers.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR argumentText, int) {
    using namespace pelmora::converter;
    // A run that cannot go on (no memory) ends as every run does: no failure of the converter is
    // shown, and the output stage does not look at the exit code.
    int exitCode = 0;
    pelmora::CatchFailure([&] {
        RegistryProgressWriter progress;
        ShellLauncher launcher;
        ConverterServices services;
        services.openSettings = [] { return std::make_unique<RegistrySettingsReader>(); };
        services.progress = &progress;
        services.launcher = &launcher;
        services.pageWorkers = PageWorkerCount(pelmora::EnvironmentText(L"PELMORA_CONVERTER_THREADS"),
                                               std::thread::hardware_concurrency());
        exitCode = RunConverter(argumentText ? argumentText : L"", services);
    });
    return exitCode;
}
