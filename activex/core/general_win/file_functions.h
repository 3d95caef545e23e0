#pragma once
// File-system helpers of the library. Paths are Windows paths; folder paths end in "\".
#include <cstdint>
#include <string>
#include <vector>

namespace pelmora {

bool FileExists(const std::wstring& path);
bool FolderExists(const std::wstring& path);
// Extension in the list, then the file exists (the file system is asked only for a match).
bool IsAllowedFile(const std::wstring& path, const std::wstring& extensionList);

// Names (without folder) of the files in `folder` that pass the prefix/suffix filter.
// When nothing passes, `names` stays as it was. Throws WinError when the folder cannot be listed.
int32_t ListFiles(std::vector<std::wstring>& names, const std::wstring& folder, const std::wstring& prefix,
                  const std::wstring& suffix);

// Deletes the folder tree, read-only and hidden entries included; failures are skipped.
void DeleteFolder(const std::wstring& folder);

// The file's text decoded by its detected (code -1) or the given encoding; "" on any failure.
std::wstring ReadTextAuto(const std::wstring& path, int32_t& code);
std::wstring ReadTextFile(const std::wstring& path);

// The whole file as bytes; false when it cannot be opened or read completely (or holds 2 GB or
// more), the thread's last error then telling why.
bool ReadFileBytes(const std::wstring& path, std::string& bytes);

// Creates or replaces the file with `size` bytes; false when that fails, the thread's last error
// then telling why. A file written in part is removed: a part must not pass for the whole.
bool WriteFileBytes(const std::wstring& path, const void* data, size_t size);

}  // namespace pelmora
