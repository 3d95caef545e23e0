/*
 * Asks the system for the path's attributes, so no file handle is opened.
 */
#include "common/win/file_size.h"

#include <windows.h>

namespace pelmora {

std::optional<uint64_t> FileSizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    // Widened before shifting: high 1, low 5 gives 4294967301.
    return (static_cast<uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

}  // namespace pelmora
