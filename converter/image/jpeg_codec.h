#pragma once
// JPEG files through libjpeg.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "converter/image/file_io.h"
#include "converter/image/image.h"

namespace pelmora::image {

bool LooksLikeJpeg(const uint8_t* data, size_t size);
// Grey files become 8-bit grey palette images, everything else 24-bit.
bool DecodeJpeg(const uint8_t* data, size_t size, Image& image);
// quality must already lie in 1..100. A grey palette image is written as a grey JPEG, other
// palette images as colour; the alpha of 32-bit images is dropped (JPEG has none).
bool EncodeJpeg(const Image& image, int quality, File& file);

// Writes one JPEG file a strip of rows at a time, as EncodeJpeg writes a whole image.
class JpegWriter {
public:
    JpegWriter();
    ~JpegWriter();
    JpegWriter(const JpegWriter&) = delete;
    JpegWriter& operator=(const JpegWriter&) = delete;

    // `format` gives the width, depth, palette and resolution of every row to come; the file
    // gets `height` rows.
    bool Begin(const Image& format, int height, int quality, File& file);
    // The next rows from the top, in the format given to Begin.
    bool WriteRows(const Image& rows);
    // Completes the file once every row is written; false when any step failed.
    bool Finish();

private:
    struct State;
    void Abandon();
    std::unique_ptr<State> state_;
};

}  // namespace pelmora::image
