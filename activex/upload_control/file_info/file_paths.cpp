/*
 * Works on path text and leaves each disk lookup to the search function passed in. LongFolderOf
 * cuts the file name off and calls LongFolderPath, which rebuilds the folder from the drive or
 * share downwards. The other functions take names apart without any lookup.
 */
#include "activex/upload_control/file_info/file_paths.h"

#include <algorithm>

#include "activex/core/general/text_functions.h"

namespace pelmora {

std::wstring LongFolderPath(const std::wstring& path, const EntryFinder& find) {
    std::wstring folder = path;
    if (!folder.empty() && folder.back() == L'\\') {
        // The root keeps its backslash, because "C:" alone means the current folder of that drive.
        if (folder.size() >= 2 && folder[folder.size() - 2] == L':') return ToUpperText(folder);
        folder.pop_back();
    }
    // A share root ends the recursion here: no search is made for the server or the share.
    if (folder.compare(0, 2, L"\\\\") == 0 && std::count(folder.begin() + 2, folder.end(), L'\\') == 1) return folder;
    const size_t slash = folder.rfind(L'\\');
    if (slash == std::wstring::npos) return ToUpperText(folder);
    // For "c:\progra~1" the parent "c:" becomes "C:", and the search supplies the long name, as in
    // "C:\Program Files".
    const std::wstring parent = LongFolderPath(folder.substr(0, slash), find);
    const std::optional<FoundEntry> entry = find(folder);
    // A parent that could not be found leaves nothing to put the name under.
    if (parent.empty() || !entry || !entry->isFolder) return L"";
    return parent + L"\\" + entry->name;
}

std::optional<std::wstring> LongFolderOf(const std::wstring& fullPath, const EntryFinder& find) {
    const size_t slash = fullPath.rfind(L'\\');
    if (slash == std::wstring::npos) return std::nullopt;
    // The backslash is passed along so that "c:\a.txt" reaches the drive root case as "c:\".
    std::wstring folder = LongFolderPath(fullPath.substr(0, slash + 1), find);
    if (folder.empty() || folder.back() != L'\\') folder += L"\\";
    return folder;
}

// "a.tar.gz" gives "gz"; a name ending in a dot gives "".
std::wstring FileExtensionOf(const std::wstring& fileName) {
    const size_t dot = fileName.rfind(L'.');
    return dot == std::wstring::npos ? L"" : fileName.substr(dot + 1);
}

std::wstring ShortFolderOf(const std::wstring& shortPathName, const std::wstring& shortName) {
    // Keeps the unsigned subtraction below from wrapping around.
    if (shortName.size() > shortPathName.size()) return L"";
    return shortPathName.substr(0, shortPathName.size() - shortName.size());
}

std::wstring TypeNameOrFallback(const std::wstring& shellTypeName, const std::wstring& extension) {
    // Trimming serves only the test for blank; the shell's text is returned as it came.
    if (!TrimSpaces(shellTypeName).empty()) return shellTypeName;
    return TrimSpaces(ToUpperText(extension) + L" File");
}

}  // namespace pelmora
