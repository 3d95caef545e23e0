#pragma once
// What a print-to-images job writes and collects: the settings the virtual printer's converter
// reads, the names of the files it writes, and the image tags of those files.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelmora {

// The virtual printer, also the name of its settings key below HKLM\SOFTWARE.
inline constexpr wchar_t kVirtualPrinterName[] = L"PelmoraPrinter";

using SettingValue = std::pair<std::wstring, std::wstring>;

// The eight settings written before every job, in the order they are written; "file_format" is
// the first, whose failure ends the job.
std::vector<SettingValue> PrintJobSettings(const std::wstring& pictureType, const std::wstring& timeStamp,
                                           const std::wstring& workFolder);

// The progress values reset before the job prints, in order.
std::vector<SettingValue> ProgressReset();

// workFolder + time stamp + "_" + n + "." + type: output file n as the converter writes it.
std::wstring PrintOutputFileName(const std::wstring& workFolder, const std::wstring& timeStamp, int32_t number,
                                 const std::wstring& pictureType);

// workFolder + time stamp + "_": what every file of the job (page images and outputs) begins with.
std::wstring PrintJobFilePrefix(const std::wstring& workFolder, const std::wstring& timeStamp);

// The image tags of output files 1 to `count`, in order, for those that exist.
std::wstring PrintOutputTags(const std::wstring& workFolder, const std::wstring& timeStamp, int32_t count,
                             const std::wstring& pictureType, const std::function<bool(const std::wstring&)>& exists);

// A progress count ("r_filecount"): plain decimal digits that fit 32 bits; none otherwise.
std::optional<int32_t> ParseProgressCount(const std::wstring& text);

// The "api" option: "0" (Word, then WPS) and "2" (WPS) as given; anything else "1" (Word).
std::wstring PrintApplicationChoice(const std::wstring& options);

}  // namespace pelmora
