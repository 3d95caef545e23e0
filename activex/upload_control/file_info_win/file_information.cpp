/*
 * Fills a FileInformation from the file system and the shell, and writes times and attributes
 * back. SetFullPathName stores an expanded path and calls Refresh, which searches for the entry
 * and derives the other fields from what it finds. The setters act on the file named by the stored
 * path and then refresh, so the fields show what the system kept rather than what was asked for.
 */
#include "activex/upload_control/file_info_win/file_information.h"

#include <shellapi.h>

#include <optional>

#include "activex/upload_control/file_info/file_paths.h"

namespace pelmora {
namespace {

// A file time as local calendar time without milliseconds; zero when it does not convert.
SYSTEMTIME LocalTimeOf(const FILETIME& time) {
    FILETIME local{};
    SYSTEMTIME calendar{};
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToSystemTime(&local, &calendar)) return SYSTEMTIME{};
    calendar.wMilliseconds = 0;
    return calendar;
}

// FindFirstFileW accepts wildcards in the last path component, which is how a pattern comes to
// describe its first match.
std::optional<WIN32_FIND_DATAW> FindEntry(const std::wstring& path) {
    WIN32_FIND_DATAW data{};
    const UniqueFind search(FindFirstFileW(path.c_str(), &data));
    if (!search) return std::nullopt;
    return data;
}

std::optional<FoundEntry> FindFolderEntry(const std::wstring& path) {
    const auto data = FindEntry(path);
    if (!data) return std::nullopt;
    return FoundEntry{data->cFileName, (data->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0};
}

constexpr DWORD kSwitchableAttributes =
    FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE;

}  // namespace

void FileInformation::SetFullPathName(const std::wstring& path) {
    // With no buffer the call returns the size needed including the terminator; with a large
    // enough one it returns the length without it. A second result of `needed` or more therefore
    // means the path no longer fits.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return;
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return;
    full.resize(length);
    fullPathName_ = full;
    Refresh();
}

void FileInformation::Refresh() {
    const auto data = FindEntry(fullPathName_);
    // Only the flag changes here, so the fields of the last file found stay readable.
    if (!data) {
        fileExists_ = false;
        return;
    }
    fileExists_ = pathExists_ = true;
    attributes_ = data->dwFileAttributes;
    // The high half counts units of 4 GB: high 1 and low 5 give 4,294,967,301 bytes. Widening
    // before the shift keeps those bits.
    fileSize_ = (uint64_t{data->nFileSizeHigh} << 32) | data->nFileSizeLow;
    creationTime_ = LocalTimeOf(data->ftCreationTime);
    lastAccessTime_ = LocalTimeOf(data->ftLastAccessTime);
    modifyTime_ = LocalTimeOf(data->ftLastWriteTime);
    fileName_ = data->cFileName;
    if (const auto folder = LongFolderOf(fullPathName_, &FindFolderEntry)) filePath_ = *folder;
    // Rebuilt from the long folder and the name found, which replaces a wildcard or an 8.3 name
    // given by the caller. The calls below use this path.
    fullPathName_ = filePath_ + fileName_;
    fileExtension_ = FileExtensionOf(fileName_);
    shortName_ = data->cAlternateFileName[0] != L'\0' ? std::wstring(data->cAlternateFileName) : fileName_;
    // The 8.3 name of an entry without one is its name in capitals.
    if (data->cAlternateFileName[0] == L'\0') {
        CharUpperBuffW(shortName_.data(), static_cast<DWORD>(shortName_.size()));
    }
    wchar_t shortPath[MAX_PATH] = {};
    const DWORD shortLength = GetShortPathNameW(fullPathName_.c_str(), shortPath, MAX_PATH);
    // Zero means failure, and MAX_PATH or more is the size that would have been needed, so neither
    // describes text in the buffer.
    if (shortLength > 0 && shortLength < MAX_PATH) {
        shortPathName_.assign(shortPath, shortLength);
        shortPath_ = ShortFolderOf(shortPathName_, shortName_);
    }
    DWORD high = 0;
    const DWORD low = GetCompressedFileSizeW(fullPathName_.c_str(), &high);
    // INVALID_FILE_SIZE with an error means no answer: the size on disk is then the file's size.
    compressedFileSize_ =
        low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR ? fileSize_ : (uint64_t{high} << 32) | low;
    // Dropped before the query, so a failed query leaves no icon of an earlier file.
    icon_.reset();
    SHFILEINFOW shell{};
    if (SHGetFileInfoW(fullPathName_.c_str(), 0, &shell, sizeof shell,
                       SHGFI_ICON | SHGFI_DISPLAYNAME | SHGFI_TYPENAME)) {
        icon_.reset(shell.hIcon);
        displayName_ = shell.szDisplayName;
        typeName_ = shell.szTypeName;
    } else {
        displayName_ = fileName_;
        typeName_.clear();
    }
    typeName_ = TypeNameOrFallback(typeName_, fileExtension_);
}

// The conversion to UTC comes before the file is opened, so an impossible date fails without
// touching the file.
bool FileInformation::SetTime(FileTimeKind kind, const SYSTEMTIME& localTime) {
    if (!fileExists_) return false;
    SYSTEMTIME calendar = localTime;
    calendar.wMilliseconds = 0;
    FILETIME local{}, time{};
    if (!SystemTimeToFileTime(&calendar, &local) || !LocalFileTimeToFileTime(&local, &time)) return false;
    // Backup semantics allow a folder to be opened as well. Write access is requested, so a
    // read-only file is refused.
    const UniqueFile file(CreateFileW(fullPathName_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file) return false;
    // A null pointer leaves that time as it is, so one call changes a single time.
    const BOOL set = SetFileTime(file.get(), kind == FileTimeKind::Creation ? &time : nullptr,
                                 kind == FileTimeKind::LastAccess ? &time : nullptr,
                                 kind == FileTimeKind::LastWrite ? &time : nullptr);
    if (!set) return false;
    Refresh();
    return true;
}

bool FileInformation::SetAttributes(DWORD attributes) {
    // Compared with the value from the last refresh, not with a fresh look at the disk.
    if (attributes == attributes_) return true;
    if (!fileExists_ || !SetFileAttributesW(fullPathName_.c_str(), attributes)) return false;
    Refresh();
    return true;
}

bool FileInformation::SetAttributeFlag(DWORD bit, bool on) {
    // `bit` may combine several flags, but all must be switchable: read-only with hidden passes,
    // read-only with temporary is refused as a whole.
    if ((bit & kSwitchableAttributes) != bit) return false;
    return SetAttributes(on ? attributes_ | bit : attributes_ & ~bit);
}

std::wstring FormatFileDate(const SYSTEMTIME& localTime) {
    wchar_t date[128] = {};
    wchar_t time[128] = {};
    // An unformattable date-time gives empty pieces: there is nothing better to show.
    GetDateFormatEx(LOCALE_NAME_USER_DEFAULT, DATE_LONGDATE, &localTime, nullptr, date, 128, nullptr);
    GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, &localTime, nullptr, time, 128);
    return std::wstring(date) + L" " + time;
}

}  // namespace pelmora
