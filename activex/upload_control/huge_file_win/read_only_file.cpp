/*
 * Answers from a single attribute query on the path, so the file is never opened and no result is
 * kept.
 */
#include "activex/upload_control/huge_file_win/read_only_file.h"

#include <windows.h>

namespace pelmora {

bool IsReadOnlyFile(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0 && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

}  // namespace pelmora
