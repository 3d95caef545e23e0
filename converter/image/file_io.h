#pragma once
// Files named by wide paths on every platform (UTF-8 on POSIX, UTF-16 on Windows).
#include <cstdint>
#include <cstdio>
#include <string>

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
    // Returns false when a buffered write or the close itself failed.
    bool Close();
    std::FILE* Get() const { return file_; }

    size_t Read(void* data, size_t size);
    bool Write(const void* data, size_t size);
    bool Seek(int64_t offset, int whence);
    int64_t Tell();
    int64_t Size();

private:
    std::FILE* file_ = nullptr;
};

bool ReadWholeFile(const std::wstring& path, ByteBuffer& bytes);
bool FileExists(const std::wstring& path);
bool RemoveFile(const std::wstring& path);

}  // namespace pelmora::image
