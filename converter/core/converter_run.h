#pragma once
// The converter program's whole run, behind the platform's services.
#include <functional>
#include <memory>
#include <string>

#include "converter/core/services.h"
#include "converter/core/settings.h"

namespace pelmora::converter {

struct ConverterServices {
    // Opens the settings key for reading; called only when there are pages to convert.
    std::function<std::unique_ptr<SettingsReader>()> openSettings;
    ProgressWriter* progress = nullptr;
    AppLauncher* launcher = nullptr;
    int pageWorkers = 1;  // pages converted at once (PageWorkerCount)
};

// Parses the argument text and converts the job. Always returns the exit code 0.
int RunConverter(const std::wstring& argumentText, const ConverterServices& services);

}  // namespace pelmora::converter
