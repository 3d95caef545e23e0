#pragma once
// Stage size of a Flash movie (SWF), plain ("FWS") or zlib-compressed ("CWS"), read from
// the first bytes of the file only: the header's length field is never used to size anything.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pelmora {

enum class SwfReadStatus {
    Ok,
    NotSwf,      // the signature is neither "FWS" nor "CWS"
    Truncated,   // the data ends, or stops inflating, before the frame rectangle is complete
    OutOfRange,  // the size in pixels does not fit 16 bits
};

struct SwfFrameSize {
    SwfReadStatus status = SwfReadStatus::Truncated;
    int16_t width = 0;   // pixels
    int16_t height = 0;  // pixels
    bool ok() const { return status == SwfReadStatus::Ok; }
};

// Fills up to `capacity` bytes from the current position, answers how many; 0 at the end.
using SwfByteSource = std::function<size_t(unsigned char* buffer, size_t capacity)>;

// Reads only as far as the frame rectangle needs: 25 bytes of a plain file; for a compressed
// one, the compressed bytes that inflate to the rectangle, at most kSwfMaxCompressedRead.
SwfFrameSize ReadSwfFrameSize(const SwfByteSource& source);
SwfFrameSize ReadSwfFrameSize(const std::string& bytes);

// No well-formed stream needs more input than this to give its first bytes.
constexpr size_t kSwfMaxCompressedRead = 64 * 1024;

// "width|height", the answer the page receives.
std::wstring FormatSwfFrameSize(const SwfFrameSize& size);

}  // namespace pelmora
