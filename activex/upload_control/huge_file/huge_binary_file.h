#pragma once
// One file addressed with 64-bit byte positions, so that files beyond 2 and 4 GB can be sized
// and read: the upload control's reader for file sizes and blocks. Every failure is thrown as a
// HugeFileError with its number; the reader then is closed, its handle released. Each read or
// write is one system call of exactly the requested size, into or out of the caller's buffer.
#include <cstdint>
#include <string>
#include <vector>

#include "activex/upload_control/huge_file/file_calls.h"
#include "activex/upload_control/huge_file/huge_file_error.h"

namespace pelmora {

class HugeBinaryFile {
public:
    // `calls` must outlive the reader.
    explicit HugeBinaryFile(FileCalls& calls);
    // Releases a file still open, without raising.
    ~HugeBinaryFile();
    HugeBinaryFile(const HugeBinaryFile&) = delete;
    HugeBinaryFile& operator=(const HugeBinaryFile&) = delete;

    // True when the file is open. With `createIfMissing` false, a file that cannot be opened
    // gives false and the reader stays closed; with it true, that raises 45602. A reader that
    // is already open raises 45601 (and is closed by it).
    bool OpenFile(const std::wstring& path, bool createIfMissing, bool readOnly);
    void CloseFile();
    bool IsOpen() const { return handle_ != FileCalls::kInvalidHandle; }

    // The file's size now, asked anew at each call.
    int64_t FileSize();
    // Reads up to `count` bytes from `position` into `buffer` from `startIndex` on and returns
    // the bytes read; fewer at the end of the file, 0 at or past it; the rest of the buffer is
    // left as it was. A start index outside the buffer raises 45610, a count beyond its end 45608;
    // a count of 0 or less reads nothing.
    int32_t GetDataFromPosition(int64_t position, std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count);
    // The same at the current position.
    int32_t GetData(std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count);
    int32_t GetDataToFillBuffer(std::vector<uint8_t>& buffer);
    // Writes `count` bytes of `buffer` from `startIndex` on; 0 for a count of 0 or less. A start
    // index outside the buffer raises 45610, a count beyond its end 45609.
    int32_t PutData(const std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count);
    int32_t PutDataAllOfBuffer(const std::vector<uint8_t>& buffer);
    int32_t PutDataAtPosition(const std::vector<uint8_t>& buffer, int32_t startIndex, int32_t count, int64_t position);

    void SeekAbsolute(int64_t position);
    int64_t SeekRelative(int64_t offset);
    int64_t SeekEOF();
    int64_t SetFileSize(int64_t size);
    void Flush();

    bool AutoFlush() const;
    void SetAutoFlush(bool autoFlush);
    FileCalls::Handle FileHandle() const;
    const std::wstring& FileName() const;
    // True when the position is at or past the size the file had when it was opened.
    // (The member is not named EOF: that is a macro of the C library.)
    bool AtEnd() const;

private:
    // The error `number` with the system's last error, as it stands now.
    HugeFileError ErrorOf(int32_t number) const;
    void CheckFileOpen() const;
    // Closes the file, if open, and throws the error.
    [[noreturn]] void RaiseError(int32_t number);
    void Reset();

    FileCalls& calls_;
    FileCalls::Handle handle_ = FileCalls::kInvalidHandle;
    std::wstring fileName_;
    bool autoFlush_ = false;
    int64_t sizeAtOpen_ = -1;
    int64_t position_ = -1;
};

}  // namespace pelmora
