#pragma once
// The path rules of the file-information class: a file's folder in its long form, its
// extension, its 8.3 folder and the type name shown when the shell has none. The directory
// search is passed in, so the rules are portable.
#include <functional>
#include <optional>
#include <string>

namespace pelmora {

struct FoundEntry {
    std::wstring name;  // as the directory search reports it
    bool isFolder = false;
};

// The directory search for one path (no wildcards expected): nothing when it finds no entry.
using EntryFinder = std::function<std::optional<FoundEntry>(const std::wstring& path)>;

// The long form of a folder path: a drive root ("C:\") or a bare drive ("c:") in upper case, a
// share root ("\\server\share") unchanged, otherwise the long form of the parent, "\" and the
// folder's name as the search reports it. "" when a folder on the way is not found or is a file.
std::wstring LongFolderPath(const std::wstring& path, const EntryFinder& find);

// The folder part of a full path (up to its last "\") in long form and ending with "\"; nothing
// when the path has no "\".
std::optional<std::wstring> LongFolderOf(const std::wstring& fullPath, const EntryFinder& find);

// After the last "." of a file name, without the dot; "" when the name has none.
std::wstring FileExtensionOf(const std::wstring& fileName);

// The 8.3 folder: the 8.3 full path without the characters its 8.3 name takes up at the end.
std::wstring ShortFolderOf(const std::wstring& shortPathName, const std::wstring& shortName);

// The shell's type name, or when that is blank the upper-case extension followed by " File"
// (just "File" for a name without extension).
std::wstring TypeNameOrFallback(const std::wstring& shellTypeName, const std::wstring& extension);

}  // namespace pelmora
