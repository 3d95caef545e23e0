/*
 * Tests, lists, deletes, reads and writes files through the Win32 calls. ListFiles and
 * DeleteFolder walk a folder with a find handle, and DeleteFolder calls itself for subfolders
 * while pumping messages. The byte functions move data in limited blocks and report failure by
 * false and the last error. The text readers build on ReadFileBytes and turn its failure into an
 * empty string.
 */
#include "activex/core/general_win/file_functions.h"

#include <windows.h>

#include <algorithm>

#include "activex/core/general/extensions.h"
#include "activex/core/general/text_detect.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"

namespace pelmora {
namespace {

// An exclusive limit: 2^31 is 2147483648, so the largest file read has 2147483647 bytes.
constexpr int64_t kLargestTextFile = int64_t{1} << 31;
// The most one ReadFile or WriteFile call moves.
constexpr size_t kLargestCall = size_t{1} << 24;

// Windows lists these two entries for the folder itself and its parent; following them in
// DeleteFolder would leave the subtree or never end.
bool IsDotEntry(const wchar_t* name) { return wcscmp(name, L".") == 0 || wcscmp(name, L"..") == 0; }

}  // namespace

bool FileExists(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::wstring& path) {
    if (path.empty()) return false;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without the first
    // test a missing path would pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsAllowedFile(const std::wstring& path, const std::wstring& extensionList) {
    // The order matters for cost: a wrong extension ends the test before the disk is touched.
    return HasExtension(path, extensionList) && FileExists(path);
}

int32_t ListFiles(std::vector<std::wstring>& names, const std::wstring& folder, const std::wstring& prefix,
                  const std::wstring& suffix) {
    WIN32_FIND_DATAW entry;
    UniqueFind find(FindFirstFileW((folder + L"*").c_str(), &entry));
    if (!find) ThrowLastError(L"ListFiles");
    int32_t count = 0;
    do {
        // In a do-while loop, continue jumps to the condition, so a skipped entry still moves on
        // to the next one.
        if (IsDotEntry(entry.cFileName) || (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) continue;
        if (!NameMatchesFilter(entry.cFileName, prefix, suffix)) continue;
        // Clearing waits for the first match, which is what keeps the old names when nothing
        // passes.
        if (count == 0) names.clear();
        names.emplace_back(entry.cFileName);
        ++count;
    } while (FindNextFileW(find.get(), &entry));
    // FindNextFileW returns false both at the end and on an error; only the last error tells them
    // apart, so no other call may come between.
    if (GetLastError() != ERROR_NO_MORE_FILES) ThrowLastError(L"ListFiles");
    return count;
}

// Failures are skipped on purpose (see the header): an entry another program holds stays, and
// the rest of the tree still goes, so the results of the attribute and delete calls are not checked.
void DeleteFolder(const std::wstring& folder) {
    // Window procedures can run here and after each entry, so code in them may execute while the
    // tree is half deleted.
    ProcessPendingMessages();
    WIN32_FIND_DATAW entry;
    {
        // The enclosing block closes the search handle before the folder is removed, since an open
        // search can keep the folder in place.
        UniqueFind find(FindFirstFileW((folder + L"*").c_str(), &entry));
        if (find) {
            do {
                if (IsDotEntry(entry.cFileName)) continue;
                const std::wstring path = folder + entry.cFileName;
                if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                    DeleteFolder(path + L"\\");
                } else {
                    // DeleteFileW refuses a read-only file, so the attributes are reset first.
                    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                    DeleteFileW(path.c_str());
                }
                ProcessPendingMessages();
            } while (FindNextFileW(find.get(), &entry));
        }
    }
    std::wstring self = folder;
    if (!self.empty() && self.back() == L'\\') self.pop_back();
    SetFileAttributesW(self.c_str(), FILE_ATTRIBUTE_NORMAL);
    // This succeeds only on an empty folder, so an entry left behind also keeps the folders above
    // it.
    RemoveDirectoryW(self.c_str());
}

bool ReadFileBytes(const std::wstring& path, std::string& bytes) {
    // Sharing for writing lets a file be read while another program has it open to write, so its
    // size may change during the loop.
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size)) return false;
    if (size.QuadPart >= kLargestTextFile) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    // From here on a failure leaves bytes resized and perhaps partly filled, so the content counts
    // only when the answer is true.
    bytes.assign(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD got = 0;
        // A file of 40 MiB takes at least three calls: 16, 16 and 8 MiB. A short read is fine, as
        // done advances by what arrived.
        const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, kLargestCall));
        if (!ReadFile(file.get(), bytes.data() + done, want, &got, nullptr)) return false;
        if (got == 0) {  // the file became shorter while it was read
            SetLastError(ERROR_HANDLE_EOF);
            return false;
        }
        done += got;
    }
    return true;
}

bool WriteFileBytes(const std::wstring& path, const void* data, size_t size) {
    // Kept in a variable because closing the handle and deleting the file can both overwrite the
    // thread's last error.
    DWORD failure = ERROR_SUCCESS;
    {
        // Share mode 0 keeps others out, and would also block DeleteFileW below, so the handle's
        // block ends before that call.
        const UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        const char* from = static_cast<const char*>(data);
        for (size_t done = 0; done < size && failure == ERROR_SUCCESS;) {
            DWORD written = 0;
            const DWORD want = static_cast<DWORD>(std::min<size_t>(size - done, kLargestCall));
            // A call that succeeds but writes nothing would repeat forever, so it is counted as a
            // write fault.
            if (!WriteFile(file.get(), from + done, want, &written, nullptr))
                failure = GetLastError();
            else if (written == 0)
                failure = ERROR_WRITE_FAULT;
            done += written;
        }
    }
    if (failure == ERROR_SUCCESS) return true;
    // The part goes; when it cannot, the answer is false all the same. The write's own error is
    // what the caller learns.
    DeleteFileW(path.c_str());
    SetLastError(failure);
    return false;
}

std::wstring ReadTextAuto(const std::wstring& path, int32_t& code) {
    // A code outside the known range gives "" before the file is opened.
    if (code < kDetectEncoding || code > kUtf32BE) return L"";
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) return L"";
    return DecodeTextBytes(bytes, code, [](const std::string& text, unsigned codePage) {
        return MultiByteToWide(text, codePage == 0 ? CP_ACP : codePage);
    });
}

std::wstring ReadTextFile(const std::wstring& path) {
    int32_t code = kDetectEncoding;
    return ReadTextAuto(path, code);
}

}  // namespace pelmora
