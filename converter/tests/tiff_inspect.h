#pragma once
// Reads the tags of every page of a TIFF file straight from libtiff.
#include <cstdint>
#include <string>
#include <vector>

#include "converter/image/image.h"

namespace pelmora::test {

struct TiffPageTags {
    uint16_t compression = 0;
    uint16_t bitsPerSample = 0;
    uint16_t samplesPerPixel = 0;
    uint16_t photometric = 0;
    uint16_t predictor = 1;
    float xResolution = 0;
    float yResolution = 0;
    uint16_t resolutionUnit = 0;
    uint32_t subfileType = 0;
    std::string pageName;
};

std::vector<TiffPageTags> ReadTiffPages(const std::wstring& path);

// Pixels of page `index` as libtiff renders them (R, G, B per pixel, top row first).
struct TiffRgbPage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};
TiffRgbPage ReadTiffPageRgb(const std::wstring& path, int index);

// Writes `page` (1 bit, black and white) as a one-page CCITT file the way another writer may:
// with the given photometric tag and the bits stored to match it.
bool WriteBilevelTiff(const std::wstring& path, const image::Image& page, uint16_t compression, uint16_t photometric);

// Luminance DC quantiser of a JPEG file: tells the quality it was written with.
int JpegLuminanceDcQuantiser(const std::wstring& path);
int ExpectedDcQuantiser(int quality);

}  // namespace pelmora::test
