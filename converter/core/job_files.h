#pragma once
// Names of a job's files, shared with the printer's output stage and the library's printer client.
#include <string>

namespace pelmora::converter {

enum class OutputKind { None, Tiff, Jpeg, Png, Gif, Bmp };

// By the first three characters: "tif" and "pdf" give TIFF, "jpg", "png", "gif", "bmp" theirs.
OutputKind OutputKindOf(const std::wstring& outputFormat);
// "tif" (also for "pdf" output), "jpg", "png", "gif", "bmp"; empty for None.
std::wstring ExtensionOf(OutputKind kind);

std::wstring PageImagePath(const std::wstring& basePath, int page);                // base_n
std::wstring OutputPath(const std::wstring& basePath, int page, OutputKind kind);  // base_n.ext
std::wstring IntermediateTiffPath(const std::wstring& basePath, int page);         // base_n.tmp
std::wstring JoinedTiffPath(const std::wstring& basePath);                         // base.tif

}  // namespace pelmora::converter
