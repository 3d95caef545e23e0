#pragma once
// Bytes for page-sized data. Page images are tens of megabytes and every page of a job needs the
// same sizes again: fresh memory of that size costs a page fault per 4 KiB on first touch, which
// costs more than the conversion itself. Large blocks are therefore handed back to a small
// process-wide cache and reused by the next page.
#include <cstddef>
#include <cstdint>

namespace pelmora::image {

class ByteBuffer {
public:
    ByteBuffer() = default;
    ~ByteBuffer();
    ByteBuffer(const ByteBuffer& other);
    ByteBuffer& operator=(const ByteBuffer& other);
    ByteBuffer(ByteBuffer&& other) noexcept;
    ByteBuffer& operator=(ByteBuffer&& other) noexcept;

    // New contents of `size` bytes, zeroed when asked; the old contents are gone.
    // False (and the buffer empty) when the memory cannot be had.
    bool Reset(size_t size, bool zero);
    void Release();

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace pelmora::image
