#pragma once
// One page of a job: from its page image to the bytes of its output file, on any thread.
#include <cstdint>
#include <string>
#include <vector>

#include "converter/core/job_files.h"
#include "converter/core/settings.h"
#include "converter/image/image_file.h"

namespace pelmora::image {
class Image;
}

namespace pelmora::converter {

// Colour handling by output format and colour mode, before the page is saved. It changes each
// pixel by itself, so a strip of rows comes out as the same rows of the whole page would.
void PrepareColours(OutputKind kind, const ConverterSettings& settings, image::Image& page);

// The encoded output file, when the page loaded and its encoding succeeded.
struct ConvertedPage {
    bool encoded = false;
    std::vector<uint8_t> bytes;
};

enum class PageReading {
    // JPEG and TIFF output of an uncompressed bitmap page is read, flipped, coloured and encoded a
    // strip of rows at a time, without the page ever held whole; other pages are loaded whole.
    Streamed,
    // Every page is loaded whole, flipped, coloured and encoded: the plain form the streamed one
    // must match byte for byte.
    Whole,
};

// Load, flip, colours and encoding of the page image at `pagePath` for output `kind`. `stripRows`
// sets the rows of a strip (0: as many as fit in a small buffer).
ConvertedPage ConvertPage(const std::wstring& pagePath, const ConverterSettings& settings, OutputKind kind,
                          const image::SaveOptions& save, PageReading reading = PageReading::Streamed,
                          int stripRows = 0);

}  // namespace pelmora::converter
