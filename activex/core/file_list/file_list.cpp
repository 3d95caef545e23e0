/*
 * Sorts path lists and turns them into one run of image tags, asking about the disk only through
 * the caller's FileProbe.
 */
#include "activex/core/file_list/file_list.h"

#include <algorithm>

#include "activex/core/general/extensions.h"

namespace pelmora {

void SortFileList(std::vector<std::wstring>& paths) {
    // The cast gives one order whether wchar_t is signed or not; a path that is a prefix of
    // another comes first.
    std::stable_sort(paths.begin(), paths.end(), [](const std::wstring& a, const std::wstring& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](wchar_t x, wchar_t y) {
            return static_cast<uint32_t>(x) < static_cast<uint32_t>(y);
        });
    });
}

std::wstring ImageTag(const std::wstring& path) { return L"<img src=\"" + path + L"\" border=0><br>"; }

std::wstring FileListToImageTags(const std::vector<std::wstring>& paths, const std::wstring& allowedExtensions,
                                 int32_t sizeLimitKb, const FileProbe& probe) {
    std::wstring tags;
    for (const std::wstring& path : paths) {
        // The extension is tested first, so the disk is not asked about names the page does not
        // allow.
        if (!HasExtension(path, allowedExtensions) || !probe.isExistingFile(path)) continue;
        const std::optional<uint64_t> bytes = probe.size(path);
        if (!bytes || !FitsSizeLimit(*bytes, sizeLimitKb)) continue;
        tags += ImageTag(path);
    }
    return tags;
}

}  // namespace pelmora
