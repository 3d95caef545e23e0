// Any file content: the icon directory test, the entry decoder and the alpha BMP check answer
// without reading outside the bytes or sizing memory beyond what the bytes back.
#include <cstddef>
#include <cstdint>

#include "activex/core/image/image_headers.h"
#include "activex/core/image/image_maths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pelmora::ByteSpan bytes{data, size};
    if (const auto directory = pelmora::ReadIconDirectory(bytes)) {
        for (const auto& entry : directory->entries) {
            if (entry.isPng) continue;
            if (const auto decoded = pelmora::DecodeIconBitmapEntry(bytes, entry)) {
                (void)pelmora::AnalyseAlpha(decoded->pixels.data(), decoded->pixels.size() / 4);
            }
        }
    }
    if (const auto layout = pelmora::ReadAlphaBmpLayout(bytes)) {
        const uint64_t pixels = static_cast<uint64_t>(layout->width) * static_cast<uint64_t>(layout->height);
        (void)pelmora::AnalyseAlpha(data + layout->pixelOffset, static_cast<size_t>(pixels));
    }
    (void)pelmora::FailsDeclaredSizeCheck(bytes);
    return 0;
}
