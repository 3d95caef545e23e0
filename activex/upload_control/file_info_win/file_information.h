#pragma once
// Everything the system says about one file: its path split into folder, name and extension,
// long and 8.3 names, the shell's display name, type name and icon, sizes, local times and
// attributes; the times and the attributes can be changed. Wide calls throughout, so names
// outside the ANSI code page work. Sizes are 64-bit byte counts.
#include <windows.h>

#include <cstdint>
#include <string>

#include "common/win/owners.h"

namespace pelmora {

enum class FileTimeKind { Creation, LastAccess, LastWrite };

class FileInformation {
public:
    // Expands `path` to a full path and refreshes from it; nothing changes when it cannot be
    // expanded. A path that names nothing leaves every field but the path as it was, with
    // FileExists() false; a pattern with wildcards describes its first match.
    void SetFullPathName(const std::wstring& path);
    // Reads everything anew from FullPathName().
    void Refresh();

    const std::wstring& FullPathName() const { return fullPathName_; }
    const std::wstring& FileName() const { return fileName_; }
    const std::wstring& FilePath() const { return filePath_; }  // long form, ends with "\"
    const std::wstring& FileExtension() const { return fileExtension_; }
    const std::wstring& ShortPathName() const { return shortPathName_; }
    const std::wstring& ShortName() const { return shortName_; }
    const std::wstring& ShortPath() const { return shortPath_; }
    const std::wstring& DisplayName() const { return displayName_; }
    const std::wstring& TypeName() const { return typeName_; }
    bool FileExists() const { return fileExists_; }
    bool PathExists() const { return pathExists_; }  // found once; never cleared
    uint64_t FileSize() const { return fileSize_; }
    uint64_t CompressedFileSize() const { return compressedFileSize_; }
    // Local times to whole seconds.
    const SYSTEMTIME& CreationTime() const { return creationTime_; }
    const SYSTEMTIME& LastAccessTime() const { return lastAccessTime_; }
    const SYSTEMTIME& ModifyTime() const { return modifyTime_; }
    DWORD Attributes() const { return attributes_; }
    // The shell's large icon, owned by this object.
    HICON Icon() const { return icon_.get(); }

    // Sets one time of an existing file to a local time and refreshes; false when the file is
    // not there or the system refused.
    bool SetTime(FileTimeKind kind, const SYSTEMTIME& localTime);
    // Sets the attributes of an existing file and refreshes; nothing when they are the same.
    bool SetAttributes(DWORD attributes);
    // Read-only, hidden, system and archive can be switched; any other bit is left alone.
    bool SetAttributeFlag(DWORD bit, bool on);
    bool HasAttribute(DWORD bit) const { return (attributes_ & bit) != 0; }

private:
    std::wstring fullPathName_, fileName_, filePath_, fileExtension_;
    std::wstring shortPathName_, shortName_, shortPath_, displayName_, typeName_;
    bool fileExists_ = false;
    bool pathExists_ = false;
    uint64_t fileSize_ = 0;
    uint64_t compressedFileSize_ = 0;
    SYSTEMTIME creationTime_{}, lastAccessTime_{}, modifyTime_{};
    DWORD attributes_ = 0;
    UniqueIcon icon_;
};

// A date-time in the user's long date format, a space, and the long time format.
std::wstring FormatFileDate(const SYSTEMTIME& localTime);

}  // namespace pelmora
