#pragma once
// GDI+ pixel-format values and the format codes the image holder reports, as plain numbers so
// that the portable rules and the Windows classes speak of them alike.
#include <cstdint>

namespace pelmora::gdip_format {

constexpr int32_t k1bppIndexed = 0x30101;
constexpr int32_t k4bppIndexed = 0x30402;
constexpr int32_t k8bppIndexed = 0x30803;
constexpr int32_t k16bppGrayScale = 0x101004;
constexpr int32_t k16bppRgb555 = 0x21005;
constexpr int32_t k16bppRgb565 = 0x21006;
constexpr int32_t k16bppArgb1555 = 0x61007;
constexpr int32_t k24bppRgb = 0x21808;
constexpr int32_t k32bppRgb = 0x22009;
constexpr int32_t k32bppArgb = 0x26200A;
constexpr int32_t k32bppPargb = 0xE200B;
constexpr int32_t k48bppRgb = 0x10300C;
constexpr int32_t k64bppArgb = 0x34400D;
constexpr int32_t k64bppPargb = 0x1C400E;

}  // namespace pelmora::gdip_format

namespace pelmora {

// What the image holder's ImageType answers.
enum ImageTypeCode : int32_t {
    kImageTypeNone = 0,
    kImageTypeBitmap = 1,
    kImageTypeGif = 2,
    kImageTypeJpeg = 3,
    kImageTypeMetafile = 4,
    kImageTypeEnhMetafilePicture = 5,
    kImageTypeIcon = 6,
    kImageTypePng = 7,
    kImageTypeTiff = 8,
    kImageTypeExif = 9,
    kImageTypeCursor = 10,
    kImageTypePngEntryFlag = 32,  // added to icon and cursor while the current entry is a PNG
};

}  // namespace pelmora
