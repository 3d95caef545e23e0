#pragma once
// The conversion run: pages to output files, the multi-page join, progress and the launch.
#include <string>

#include "converter/core/command_line.h"
#include "converter/core/job_files.h"
#include "converter/core/page_conversion.h"  // PrepareColours
#include "converter/core/services.h"
#include "converter/core/settings.h"

namespace pelmora::converter {

// Announces the job ("begin"), converts its pages and always ends with "end", with r_filecount
// set again before it when fewer files were written than announced (0 when none). Then starts
// the application when asked and files were written; whether it started changes nothing.
// `workers` pages are converted at once (1: one after the other); the files come out the same.
void ConvertPages(const JobParameters& job, const ConverterSettings& settings, ProgressWriter& progress,
                  AppLauncher& launcher, int workers = 1);

// Appends base_n.tmp (n = 1..pageCount) as pages of base.tif. Each .tmp is deleted once the
// joined file is complete; a .tmp that could not be joined stays. True when a page was written.
bool JoinMultipageTiff(int pageCount, const std::wstring& basePath, int jpegQuality);

// The quoted output files that exist, separated by blanks.
std::wstring BuildLaunchList(const JobParameters& job, const ConverterSettings& settings);

}  // namespace pelmora::converter
