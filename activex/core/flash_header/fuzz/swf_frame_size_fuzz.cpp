// Any file content: the reader answers a status, never reads out of bounds or sizes memory
// by the header's length field.
#include <cstddef>
#include <cstdint>
#include <string>

#include "activex/core/flash_header/swf_frame_size.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const pelmora::SwfFrameSize frame = pelmora::ReadSwfFrameSize(bytes);
    if (frame.ok()) (void)pelmora::FormatSwfFrameSize(frame);
    return 0;
}
