#pragma once
// Files named by wide paths on every platform (UTF-8 on POSIX, UTF-16 on Windows).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "converter/image/byte_buffer.h"

namespace pelmora::image {

class File {
public:
    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // mode as for fopen, always binary ("rb", "wb+").
    bool Open(const std::wstring& path, const char* mode);
    // An empty file held in memory, read and written as a disk file opened with "wb+" would be:
    // lets a page be encoded on one thread and stored on another. Room for `expectedSize` bytes
    // is set aside at once.
    void OpenInMemory(size_t expectedSize = 0);
    // Returns false when a buffered write or the close itself failed.
    bool Close();
    std::FILE* Get() const { return file_; }
    // The contents of a file opened in memory; the file is closed and empty afterwards.
    std::vector<uint8_t> TakeMemory();

    size_t Read(void* data, size_t size);
    bool Write(const void* data, size_t size);
    bool Seek(int64_t offset, int whence);
    int64_t Tell();
    int64_t Size();

private:
    std::FILE* file_ = nullptr;
    bool inMemory_ = false;
    std::vector<uint8_t> memory_;
    size_t position_ = 0;
};

// Creates or truncates the file and writes `bytes`; removes the file again when that fails.
bool WriteWholeFile(const std::wstring& path, const std::vector<uint8_t>& bytes);

bool ReadWholeFile(const std::wstring& path, ByteBuffer& bytes);
bool FileExists(const std::wstring& path);
bool RemoveFile(const std::wstring& path);

}  // namespace pelmora::image
