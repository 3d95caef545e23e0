// Any page file: the loader either gives a valid image or refuses, never reads out of bounds or
// sizes memory by a header's claims; what it gives goes through the page operations.
#include <cstddef>
#include <cstdint>

#include "converter/image/image.h"
#include "converter/image/image_file.h"
#include "converter/image/image_ops.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora::image;
    static const bool limited = (Image::SetMaxPixelBytes(uint64_t{64} << 20), true);
    (void)limited;
    Image page;
    if (!DecodeImage(data, size, ImageFormat::Bmp, page)) return 0;
    if (!page.IsValid()) __builtin_trap();
    FlipVertical(page);
    if (static_cast<uint64_t>(page.Width()) * page.Height() <= (1u << 20)) {
        Image grey = page;
        ConvertToGray(grey);
        DecreaseBpp(page, 8);
    }
    return 0;
}
