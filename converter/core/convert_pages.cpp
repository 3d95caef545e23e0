#include "converter/core/convert_pages.h"

#include <vector>

#include "converter/core/job_files.h"
#include "converter/core/ordered_run.h"
#include "converter/core/page_conversion.h"
#include "converter/core/page_workers.h"
#include "converter/image/file_io.h"
#include "converter/image/image.h"
#include "converter/image/image_file.h"

namespace pelmora::converter {

using image::Image;
using image::ImageFormat;

namespace {

bool JoinsTiff(const ConverterSettings& settings) {
    return OutputKindOf(settings.outputFormat) == OutputKind::Tiff && settings.joinPages;
}

}  // namespace

bool JoinMultipageTiff(int pageCount, const std::wstring& basePath, int jpegQuality) {
    const std::wstring joinedPath = JoinedTiffPath(basePath);
    image::File joined;
    if (!joined.Open(joinedPath, "wb+")) return false;
    image::TiffWriter writer;
    std::vector<int> appended;
    if (writer.Open(joined)) {
        image::ByteBuffer bytes;
        for (int n = 1; n <= pageCount; ++n) {
            if (!image::ReadWholeFile(IntermediateTiffPath(basePath, n), bytes)) continue;
            const int position = static_cast<int>(appended.size()) + 1;
            // Our own pages are joined as they are compressed; only JPEG pages are decoded again.
            const auto copied = writer.CopyPage(bytes.data(), bytes.size(), position);
            if (copied == image::TiffWriter::CopyResult::Failed) break;  // the file is no longer sound
            if (copied == image::TiffWriter::CopyResult::Copied) {
                appended.push_back(n);
                continue;
            }
            Image page;
            if (!image::DecodeImage(bytes.data(), bytes.size(), ImageFormat::Tiff, page)) continue;
            image::TiffPageOptions options;
            options.compression = page.tiffCompression ? page.tiffCompression : uint16_t{image::kTiffLzw};
            options.jpegQuality = jpegQuality;
            options.pageNumber = position;
            if (!writer.WritePage(page, options)) break;
            appended.push_back(n);
        }
    }
    const bool written = writer.Close();
    const bool closed = joined.Close();
    const bool complete = written && closed;
    if (!complete || appended.empty()) {
        image::RemoveFile(joinedPath);
        return false;
    }
    for (int n : appended) image::RemoveFile(IntermediateTiffPath(basePath, n));
    return true;
}

std::wstring BuildLaunchList(const JobParameters& job, const ConverterSettings& settings) {
    if (JoinsTiff(settings)) {
        const std::wstring joined = JoinedTiffPath(job.basePath);
        return image::FileExists(joined) ? L"\"" + joined + L"\"" : L"";
    }
    const OutputKind kind = OutputKindOf(settings.outputFormat);
    std::wstring list;
    if (kind == OutputKind::None) return list;
    for (int n = 1; n <= job.pageCount; ++n) {
        const std::wstring path = OutputPath(job.basePath, n, kind);
        if (!image::FileExists(path)) continue;
        if (!list.empty()) list += L' ';
        list += L"\"" + path + L"\"";
    }
    return list;
}

namespace {

// Converts every page that loads, `workers` pages at a time; files are written in page order on
// the calling thread, and a page image goes only once its output is safely written.
// Returns the highest page number whose output file was written, 0 when none was.
int ConvertEachPage(const JobParameters& job, const ConverterSettings& settings, OutputKind kind, bool join,
                    int quality, int workers) {
    image::SaveOptions save;
    save.jpegQuality = quality;
    save.tiffCompression = settings.tiffCompression;
    int last = 0;
    RunInOrder(
        job.pageCount, workers, PagesInFlight(workers),
        [&](int index) { return ConvertPage(PageImagePath(job.basePath, index + 1), settings, kind, save); },
        [&](int index, ConvertedPage&& converted) {
            const int n = index + 1;
            if (!converted.encoded) return;
            const std::wstring target =
                join ? IntermediateTiffPath(job.basePath, n) : OutputPath(job.basePath, n, kind);
            if (image::WriteWholeFile(target, converted.bytes)) {
                image::RemoveFile(PageImagePath(job.basePath, n));
                last = n;
            }
        });
    return last;
}

// The number of output files the library collects, as names 1 to this number.
int ProduceFiles(const JobParameters& job, const ConverterSettings& settings, int quality, int workers) {
    const OutputKind kind = OutputKindOf(settings.outputFormat);
    // Without a known format there is nothing to produce: the page images stay untouched.
    if (kind == OutputKind::None) return 0;
    const bool join = JoinsTiff(settings);
    const int last = ConvertEachPage(job, settings, kind, join, quality, workers);
    if (!join) return last;
    return last > 0 && JoinMultipageTiff(job.pageCount, job.basePath, quality) ? 1 : 0;
}

}  // namespace

void ConvertPages(const JobParameters& job, const ConverterSettings& settings, ProgressWriter& progress,
                  AppLauncher& launcher, int workers) {
    const std::wstring announced = JoinsTiff(settings) ? L"1" : std::to_wstring(job.pageCount);
    progress.WriteProgressValue(L"r_filecount", announced);
    progress.WriteProgressValue(L"r_pagecount", std::to_wstring(job.pageCount));
    progress.WriteProgressValue(L"progressflag", L"begin");

    const int files = ProduceFiles(job, settings, EffectiveJpegQuality(settings.jpegQuality), workers);

    // Every run that began ends, also when it wrote nothing: the library's printer client waits
    // for "end" and then collects files 1 to r_filecount, so that count must name no file that
    // was never written (a page missing in the middle keeps its number, as the names do).
    const std::wstring written = std::to_wstring(files);
    if (written != announced) progress.WriteProgressValue(L"r_filecount", written);
    progress.WriteProgressValue(L"progressflag", L"end");

    // A start that fails is shown nowhere, as no failure of the converter is: the files are written
    // and the run has ended.
    if (files > 0 && settings.startApplication && settings.application.size() >= 2)
        launcher.Launch(settings.application, BuildLaunchList(job, settings));
}

}  // namespace pelmora::converter
