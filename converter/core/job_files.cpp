/*
 * Maps the stored output format to a kind and builds a job's file names by appending to its base
 * path, without touching the disk. The page path is the stem for the output and intermediate
 * names, so these lie beside the page image and differ from it only in their ending.
 */
#include "converter/core/job_files.h"

#include "converter/core/text_rules.h"

namespace pelmora::converter {

OutputKind OutputKindOf(const std::wstring& outputFormat) {
    // Only the start counts, and case matters: "tiff" is TIFF, while "jpeg" and "TIF" match
    // nothing and end as None.
    if (StartsWith(outputFormat, L"tif") || StartsWith(outputFormat, L"pdf")) return OutputKind::Tiff;
    if (StartsWith(outputFormat, L"jpg")) return OutputKind::Jpeg;
    if (StartsWith(outputFormat, L"png")) return OutputKind::Png;
    if (StartsWith(outputFormat, L"gif")) return OutputKind::Gif;
    if (StartsWith(outputFormat, L"bmp")) return OutputKind::Bmp;
    return OutputKind::None;
}

std::wstring ExtensionOf(OutputKind kind) {
    switch (kind) {
        case OutputKind::Tiff:
            return L"tif";
        case OutputKind::Jpeg:
            return L"jpg";
        case OutputKind::Png:
            return L"png";
        case OutputKind::Gif:
            return L"gif";
        case OutputKind::Bmp:
            return L"bmp";
        case OutputKind::None:
            break;
    }
    // With None, OutputPath therefore ends in a bare dot, as in "base_1.".
    return L"";
}

std::wstring PageImagePath(const std::wstring& basePath, int page) { return basePath + L"_" + std::to_wstring(page); }

std::wstring OutputPath(const std::wstring& basePath, int page, OutputKind kind) {
    return PageImagePath(basePath, page) + L"." + ExtensionOf(kind);
}

std::wstring IntermediateTiffPath(const std::wstring& basePath, int page) {
    return PageImagePath(basePath, page) + L".tmp";
}

std::wstring JoinedTiffPath(const std::wstring& basePath) { return basePath + L".tif"; }

}  // namespace pelmora::converter
