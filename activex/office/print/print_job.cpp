/*
 * Builds the settings for a print job and turns the converter's results back into image tags. The
 * work folder and time stamp handed over as settings also form the output names, so both sides
 * must be given the same values.
 */
#include "activex/office/print/print_job.h"

#include <limits>

#include "activex/core/file_list/file_list.h"
#include "activex/core/general/option_string.h"

namespace pelmora {

std::vector<SettingValue> PrintJobSettings(const std::wstring& pictureType, const std::wstring& timeStamp,
                                           const std::wstring& workFolder) {
    return {
        {L"file_format", pictureType}, {L"originalname", L"false"}, {L"jobid", L"false"},
        {L"file_name", timeStamp},     {L"jpg_quality", L"100"},    {L"color", pictureType == L"gif" ? L"8" : L"24"},
        {L"path", workFolder},         {L"load_extapp", L"false"},
    };
}

std::vector<SettingValue> ProgressReset() {
    // "apicall" is neither "begin" nor "end", so the wait treats the job as not yet begun.
    return {{L"progressflag", L"apicall"}, {L"r_filecount", L"0"}, {L"r_pagecount", L"0"}};
}

std::wstring PrintJobFilePrefix(const std::wstring& workFolder, const std::wstring& timeStamp) {
    return workFolder + timeStamp + L"_";
}

std::wstring PrintOutputFileName(const std::wstring& workFolder, const std::wstring& timeStamp, int32_t number,
                                 const std::wstring& pictureType) {
    return PrintJobFilePrefix(workFolder, timeStamp) + std::to_wstring(number) + L"." + pictureType;
}

std::wstring PrintOutputTags(const std::wstring& workFolder, const std::wstring& timeStamp, int32_t count,
                             const std::wstring& pictureType, const std::function<bool(const std::wstring&)>& exists) {
    std::wstring tags;
    for (int32_t number = 1; number <= count; ++number) {
        const std::wstring file = PrintOutputFileName(workFolder, timeStamp, number, pictureType);
        // A missing file leaves a gap without ending the search: with count 3 and file 2 absent,
        // files 1 and 3 are tagged.
        if (exists(file)) tags += ImageTag(file);
    }
    return tags;
}

std::optional<int32_t> ParseProgressCount(const std::wstring& text) {
    // Without this, empty text would pass the loop as 0, which the print flow takes for a job
    // without pages.
    if (text.empty()) return std::nullopt;
    int64_t value = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return std::nullopt;
        value = value * 10 + (c - L'0');
        // Checking after each digit keeps the 64-bit value from overflowing however long the text
        // is; 2147483647 passes and 2147483648 gives none.
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::wstring PrintApplicationChoice(const std::wstring& options) {
    const std::wstring api = GetOption(options, L"api", L"");
    return api == L"0" || api == L"2" ? api : L"1";
}

}  // namespace pelmora
