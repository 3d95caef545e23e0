#include "activex/office/print_win/job_files.h"

#include <windows.h>

#include <vector>

#include "common/win/owners.h"

namespace pelmora {

namespace {

// A page image is the prefix and a page number, without extension.
bool IsPageImageName(const std::wstring& rest) {
    if (rest.empty()) return false;
    for (wchar_t c : rest)
        if (c < L'0' || c > L'9') return false;
    return true;
}

}  // namespace

bool WorkFolderJobFiles::Exists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void WorkFolderJobFiles::RemoveJobFiles(const std::wstring& prefix, bool pageImagesOnly) {
    const size_t slash = prefix.find_last_of(L"\\/");
    const std::wstring folder = prefix.substr(0, slash + 1);
    const std::wstring namePrefix = prefix.substr(slash + 1);
    std::vector<std::wstring> doomed;
    WIN32_FIND_DATAW found = {};
    {
        const UniqueFind search(FindFirstFileW((prefix + L"*").c_str(), &found));
        if (!search) return;  // no file of the job
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
            const std::wstring name = found.cFileName;
            // The pattern also matches short names; only the long name counts.
            if (name.compare(0, namePrefix.size(), namePrefix) != 0) continue;
            if (pageImagesOnly && !IsPageImageName(name.substr(namePrefix.size()))) continue;
            doomed.push_back(folder + name);
        } while (FindNextFileW(search.get(), &found));
    }
    // A file another program still holds stays; there is nothing else to do about it here.
    for (const std::wstring& path : doomed) DeleteFileW(path.c_str());
}

}  // namespace pelmora
