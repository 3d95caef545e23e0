/*
 * Moves bytes to and from a disk file or a growing vector through the same File calls, with
 * inMemory_ choosing the branch in each of them. A File has to be opened one way or the other
 * before it is read, written or seeked, since the disk branch uses file_ unchecked. In memory,
 * position_ plays the part of the stream's own offset. The whole-file helpers below are built on
 * File and report trouble as false, never leaving half the contents with the caller.
 */
#include "converter/image/file_io.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace pelmora::image {

namespace {

// Surrogate values and numbers above 0x10ffff have no UTF-8 form and become U+FFFD, so names
// differing only in such characters lead to the same file.
std::filesystem::path ToPath(const std::wstring& path) {
#ifdef _WIN32
    return std::filesystem::path(path);
#else
    std::string utf8;
    for (wchar_t wc : path) {
        auto c = static_cast<uint32_t>(wc);
        if (c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) c = 0xfffd;
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xc0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20ac becomes e2 82 ac.
            utf8 += static_cast<char>(0xe0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            utf8 += static_cast<char>(0x80 | (c & 0x3f));
        } else {
            utf8 += static_cast<char>(0xf0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
            utf8 += static_cast<char>(0x80 | (c & 0x3f));
        }
    }
    return std::filesystem::path(utf8);
#endif
}

}  // namespace

bool File::Open(const std::wstring& path, const char* mode) {
    // The result of this close is dropped, so a caller who must know that earlier writes arrived
    // calls Close itself before reopening.
    Close();
#ifdef _WIN32
    std::wstring wideMode(mode, mode + std::char_traits<char>::length(mode));
    file_ = _wfopen(path.c_str(), wideMode.c_str());
#else
    file_ = std::fopen(ToPath(path).c_str(), mode);
#endif
    return file_ != nullptr;
}

void File::OpenInMemory(size_t expectedSize) {
    Close();
    memory_.clear();
    // Each time a vector outgrows its room it moves to fresh memory, and fresh memory costs a
    // page fault per 4 KiB on first touch: for megabytes that costs more than encoding them.
    try {
        memory_.reserve(expectedSize);
    } catch (const std::exception&) {
        // Room is only set aside to save time; writes grow the file as they need.
    }
    position_ = 0;
    inMemory_ = true;
}

std::vector<uint8_t> File::TakeMemory() {
    // Works after Close too, because Close leaves memory_ alone. A second call returns an empty
    // vector.
    inMemory_ = false;
    position_ = 0;
    return std::exchange(memory_, {});
}

bool File::Close() {
    inMemory_ = false;  // the bytes stay for TakeMemory
    if (!file_) return true;
    // fclose flushes what is still buffered, so a full disk may show up only here. The handle is
    // gone even when it fails, hence file_ is cleared either way.
    const bool ok = std::fclose(file_) == 0;
    file_ = nullptr;
    return ok;
}

size_t File::Read(void* data, size_t size) {
    if (!inMemory_) return std::fread(data, 1, size, file_);
    // A seek may have gone past the end; without this test the subtraction below would wrap round.
    if (position_ >= memory_.size()) return 0;
    size = std::min(size, memory_.size() - position_);
    std::memcpy(data, memory_.data() + position_, size);
    position_ += size;
    return size;
}

bool File::Write(const void* data, size_t size) {
    if (!inMemory_) return std::fwrite(data, 1, size, file_) == size;
    if (size > SIZE_MAX - position_) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    try {
        // Growing by at least half keeps many small writes from moving the data each time: with
        // room for 1000 bytes, a write of 20 at 990 needs 1010 and reserves 1500.
        if (memory_.capacity() < position_ + size)
            memory_.reserve(std::max(position_ + size, memory_.capacity() / 2 * 3));
        // As on disk, a write after a seek past the end leaves zeros in the gap.
        if (memory_.size() < position_) memory_.resize(position_);
        // A write may straddle the end. With 10 bytes held and position_ at 6, a write of 7
        // replaces 4 bytes and appends 3, giving 13.
        const size_t overwritten = std::min(size, memory_.size() - position_);
        if (overwritten) std::memcpy(memory_.data() + position_, bytes, overwritten);
        memory_.insert(memory_.end(), bytes + overwritten, bytes + size);
    } catch (const std::exception&) {
        return false;
    }
    position_ += size;
    return true;
}

bool File::Seek(int64_t offset, int whence) {
    if (inMemory_) {
        const int64_t base = whence == SEEK_SET   ? 0
                             : whence == SEEK_CUR ? static_cast<int64_t>(position_)
                                                  : static_cast<int64_t>(memory_.size());
        // A target before the start or beyond int64_t is refused and position_ stays put; one past
        // the end is allowed.
        if ((offset < 0 && base + offset < 0) || (offset > 0 && base > INT64_MAX - offset)) return false;
        position_ = static_cast<size_t>(base + offset);
        return true;
    }
#ifdef _WIN32
    return _fseeki64(file_, offset, whence) == 0;
#else
    return fseeko(file_, static_cast<off_t>(offset), whence) == 0;
#endif
}

int64_t File::Tell() {
    if (inMemory_) return static_cast<int64_t>(position_);
#ifdef _WIN32
    return _ftelli64(file_);
#else
    return static_cast<int64_t>(ftello(file_));
#endif
}

int64_t File::Size() {
    // Measured by going to the end and back, so it can be asked in the middle of reading.
    const int64_t here = Tell();
    if (here < 0 || !Seek(0, SEEK_END)) return -1;
    const int64_t size = Tell();
    Seek(here, SEEK_SET);
    return size;
}

bool ReadWholeFile(const std::wstring& path, ByteBuffer& bytes) {
    bytes.Release();
    File file;
    if (!file.Open(path, "rb")) return false;
    const int64_t size = file.Size();
    if (size < 0 || static_cast<uint64_t>(size) > SIZE_MAX / 2) return false;
    if (!bytes.Reset(static_cast<size_t>(size), false)) return false;
    // An empty file passes, as zero bytes are wanted and read. A short read gives the buffer back,
    // so false always comes with no data.
    if (file.Read(bytes.data(), bytes.size()) != bytes.size()) {
        bytes.Release();
        return false;
    }
    return true;
}

bool WriteWholeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    File file;
    if (!file.Open(path, "wb")) return false;
    const bool written = bytes.empty() || file.Write(bytes.data(), bytes.size());
    // Closed before the result is judged, since the last bytes may fail here, and before
    // RemoveFile, since Windows does not normally delete a file that is still open.
    const bool closed = file.Close();
    if (written && closed) return true;
    RemoveFile(path);
    return false;
}

bool FileExists(const std::wstring& path) {
    std::error_code ec;
    // With an error_code a failed lookup gives false instead of an exception, as does a directory.
    return std::filesystem::is_regular_file(ToPath(path), ec);
}

bool RemoveFile(const std::wstring& path) {
    std::error_code ec;
    return std::filesystem::remove(ToPath(path), ec);
}

}  // namespace pelmora::image
