#include "activex/core/flash_header/swf_frame_size.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pelmora {
namespace {

constexpr size_t kHeaderSize = 8;  // signature, version, file length
// A RECT holds 5 bits of field width and four fields of at most 31 bits: 129 bits.
constexpr size_t kMaxRectBytes = 17;

// Reads up to `wanted` bytes, calling the source until it has them or the source ends.
size_t ReadFully(const SwfByteSource& source, unsigned char* buffer, size_t wanted) {
    size_t got = 0;
    while (got < wanted) {
        const size_t n = source(buffer + got, wanted - got);
        if (n == 0) break;
        got += std::min(n, wanted - got);
    }
    return got;
}

// Inflates the zlib stream that follows the header until `wanted` bytes came out; answers
// how many did. A stream that breaks after enough output still gives its first bytes.
size_t InflatePrefix(const SwfByteSource& source, unsigned char* out, size_t wanted) {
    z_stream stream;
    std::memset(&stream, 0, sizeof stream);
    if (inflateInit(&stream) != Z_OK) return 0;
    unsigned char input[512];
    size_t consumed = 0;
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(wanted);
    while (stream.avail_out > 0 && consumed < kSwfMaxCompressedRead) {
        if (stream.avail_in == 0) {
            const size_t n = source(input, std::min(sizeof input, kSwfMaxCompressedRead - consumed));
            if (n == 0) break;
            consumed += n;
            stream.next_in = input;
            stream.avail_in = static_cast<uInt>(n);
        }
        const int rc = inflate(&stream, Z_NO_FLUSH);
        if (rc != Z_OK) break;  // end of stream, corrupt data or a missing dictionary
    }
    const size_t produced = wanted - stream.avail_out;
    inflateEnd(&stream);
    return produced;
}

class BitReader {
public:
    BitReader(const unsigned char* data, size_t size) : data_(data), bits_(size * 8) {}
    bool Has(size_t count) const { return position_ + count <= bits_; }
    uint32_t Unsigned(unsigned count) {
        uint32_t value = 0;
        for (unsigned i = 0; i < count; ++i, ++position_) {
            const unsigned bit = (data_[position_ / 8] >> (7 - position_ % 8)) & 1u;
            value = (value << 1) | bit;
        }
        return value;
    }
    // Two's complement field, as the format stores the rectangle.
    int64_t Signed(unsigned count) {
        if (count == 0) return 0;
        const uint32_t raw = Unsigned(count);
        const bool negative = (raw >> (count - 1)) & 1u;
        return negative ? static_cast<int64_t>(raw) - (int64_t{1} << count) : static_cast<int64_t>(raw);
    }

private:
    const unsigned char* data_;
    size_t bits_;
    size_t position_ = 0;
};

bool ToPixels(int64_t twips, int16_t& pixels) {
    const double value = std::nearbyint(static_cast<double>(twips) / 20.0);  // halves to even
    if (value < -32768.0 || value > 32767.0) return false;
    pixels = static_cast<int16_t>(value);
    return true;
}

SwfFrameSize FromRect(const unsigned char* rect, size_t size) {
    SwfFrameSize result;
    BitReader bits(rect, size);
    if (!bits.Has(5)) return result;
    const unsigned width = bits.Unsigned(5);
    if (!bits.Has(4 * width)) return result;
    const int64_t xMin = bits.Signed(width);
    const int64_t xMax = bits.Signed(width);
    const int64_t yMin = bits.Signed(width);
    const int64_t yMax = bits.Signed(width);
    if (!ToPixels(xMax - xMin, result.width) || !ToPixels(yMax - yMin, result.height)) {
        result = SwfFrameSize{SwfReadStatus::OutOfRange, 0, 0};
        return result;
    }
    result.status = SwfReadStatus::Ok;
    return result;
}

}  // namespace

SwfFrameSize ReadSwfFrameSize(const SwfByteSource& source) {
    unsigned char header[kHeaderSize];
    const size_t headerSize = ReadFully(source, header, kHeaderSize);
    if (headerSize >= 3 && !((header[0] == 'F' || header[0] == 'C') && header[1] == 'W' && header[2] == 'S'))
        return SwfFrameSize{SwfReadStatus::NotSwf, 0, 0};
    if (headerSize < kHeaderSize) return SwfFrameSize{};

    unsigned char rect[kMaxRectBytes];
    const size_t rectSize =
        header[0] == 'C' ? InflatePrefix(source, rect, kMaxRectBytes) : ReadFully(source, rect, kMaxRectBytes);
    return FromRect(rect, rectSize);
}

SwfFrameSize ReadSwfFrameSize(const std::string& bytes) {
    size_t position = 0;
    return ReadSwfFrameSize([&](unsigned char* buffer, size_t capacity) {
        const size_t n = std::min(capacity, bytes.size() - position);
        std::memcpy(buffer, bytes.data() + position, n);
        position += n;
        return n;
    });
}

std::wstring FormatSwfFrameSize(const SwfFrameSize& size) {
    return std::to_wstring(size.width) + L"|" + std::to_wstring(size.height);
}

}  // namespace pelmora
