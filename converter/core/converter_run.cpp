/*
 * Parses the arguments first, so that a job without pages ends before the settings are opened or
 * any conversion begins.
 */
#include "converter/core/converter_run.h"

#include "converter/core/command_line.h"
#include "converter/core/convert_pages.h"

namespace pelmora::converter {

int RunConverter(const std::wstring& argumentText, const ConverterServices& services) {
    const JobParameters job = ParseArgumentText(argumentText);
    if (job.pageCount <= 0) return 0;
    ConverterSettings settings;
    {
        // The block releases the settings reader before the conversion starts; a null reader
        // leaves the defaults of ConverterSettings in force.
        std::unique_ptr<SettingsReader> reader = services.openSettings();
        if (reader) settings = LoadConverterSettings(*reader);
    }
    ConvertPages(job, settings, *services.progress, *services.launcher, services.pageWorkers);
    return 0;
}

}  // namespace pelmora::converter
