#pragma once
// Copied file list to image tags: one tag per file the page allows, by extension and size.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

// Ascending order of the characters' code values (case counts: "B" before "a"); equal
// names keep their order.
void SortFileList(std::vector<std::wstring>& paths);

// How the file system is asked. `size` answers nullopt when the file cannot be measured,
// for instance because it was removed after `isExistingFile` saw it.
struct FileProbe {
    std::function<bool(const std::wstring& path)> isExistingFile;  // a file, not a folder
    std::function<std::optional<uint64_t>(const std::wstring& path)> size;
};

// The image tag form of imported images: <img src="PATH" border=0><br>, the path as it is.
std::wstring ImageTag(const std::wstring& path);

// Tags, in list order, for the files whose extension is in `allowedExtensions` ("jpg|gif")
// and whose size in KB is at most `sizeLimitKb` (a file exactly at the limit is taken).
// Files that are not allowed, missing, too large or gone before they could be measured are
// left out silently.
std::wstring FileListToImageTags(const std::vector<std::wstring>& paths, const std::wstring& allowedExtensions,
                                 int32_t sizeLimitKb, const FileProbe& probe);

}  // namespace pelmora
