/*
 * Carries out the large-file reader's calls with Win32 functions. Open stores the owned system
 * handle in open_ under its own numeric value, and the calls that take a handle look it up there,
 * so a number not opened here never reaches the system as a real handle. Failures come back as a
 * return value, with the reason left in the thread's last error; LastError must therefore be read
 * before another system call replaces it.
 */
#include "activex/upload_control/huge_file_win/win_file_calls.h"

#include "common/win/system_text.h"
#include "common/win/win_text.h"

namespace pelmora {

HANDLE WinFileCalls::Native(Handle file) const {
    const auto found = open_.find(file);
    if (found != open_.end()) return found->second.get();
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_HANDLE_VALUE;
}

FileCalls::Handle WinFileCalls::Open(const std::wstring& path, bool create, bool readOnly) {
    const DWORD access = readOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    // A read-only open does not share writing, so it fails while another handle has the file open
    // for writing.
    const DWORD share = readOnly ? FILE_SHARE_READ : FILE_SHARE_READ | FILE_SHARE_WRITE;
    // OPEN_ALWAYS creates a missing file but keeps the content of an existing one.
    UniqueFile file(CreateFileW(path.c_str(), access, share, nullptr, create ? OPEN_ALWAYS : OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return kInvalidHandle;
    // The number is taken before the move, which leaves `file` empty.
    const auto handle = reinterpret_cast<Handle>(file.get());
    open_[handle] = std::move(file);
    return handle;
}

bool WinFileCalls::Size(Handle file, int64_t& size) {
    LARGE_INTEGER value{};
    if (!GetFileSizeEx(Native(file), &value)) return false;
    size = value.QuadPart;
    return true;
}

bool WinFileCalls::Seek(Handle file, int64_t distance, SeekOrigin origin, int64_t& position) {
    const DWORD method = origin == SeekOrigin::Begin     ? FILE_BEGIN
                         : origin == SeekOrigin::Current ? FILE_CURRENT
                                                         : FILE_END;
    LARGE_INTEGER move{};
    move.QuadPart = distance;
    LARGE_INTEGER reached{};
    if (!SetFilePointerEx(Native(file), move, &reached, method)) return false;
    position = reached.QuadPart;
    return true;
}

bool WinFileCalls::Read(Handle file, uint8_t* buffer, uint32_t count, uint32_t& read) {
    // At the end of the file ReadFile succeeds with 0 bytes, so callers must look at the count as
    // well as the result.
    DWORD done = 0;
    const BOOL ok = ReadFile(Native(file), buffer, count, &done, nullptr);
    read = done;
    return ok != FALSE;
}

bool WinFileCalls::Write(Handle file, const uint8_t* buffer, uint32_t count, uint32_t& written) {
    DWORD done = 0;
    const BOOL ok = WriteFile(Native(file), buffer, count, &done, nullptr);
    written = done;
    return ok != FALSE;
}

bool WinFileCalls::SetEnd(Handle file) { return SetEndOfFile(Native(file)) != FALSE; }

bool WinFileCalls::Flush(Handle file) { return FlushFileBuffers(Native(file)) != FALSE; }

// Erasing the entry destroys its UniqueFile, which closes the system handle; an unknown number is
// ignored.
void WinFileCalls::Close(Handle file) { open_.erase(file); }

uint32_t WinFileCalls::LastError() { return GetLastError(); }

std::wstring WinFileCalls::SystemMessage(uint32_t code) { return SystemErrorText(HRESULT_FROM_WIN32(code)); }

std::string WinFileCalls::AnsiBytes(const std::wstring& text) { return WideToMultiByte(text, CP_ACP); }

std::wstring WinFileCalls::AnsiText(const std::string& bytes) { return MultiByteToWide(bytes, CP_ACP); }

}  // namespace pelmora
