#pragma once
// A file held in memory as the codecs' read callbacks see it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelmora::image {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;

    // Copies up to n bytes from the position on; at or past the end nothing is read.
    size_t Read(void* out, size_t n) {
        if (pos >= size) return 0;
        n = std::min(n, size - pos);
        std::memcpy(out, data + pos, n);
        pos += n;
        return n;
    }
};

}  // namespace pelmora::image
