/*
 * Scales a picture file in one pass: load the source, work out the target size from its
 * proportions, draw a copy at that size, encode the copy into memory and write the bytes. The
 * destination is touched only once encoding has given bytes, so an earlier failure leaves it as it
 * was.
 */
#include "activex/core/image_win/resize_image_file.h"

#include <vector>

#include "activex/core/general_win/file_functions.h"
#include "activex/core/image/image_maths.h"
#include "activex/core/image/pixel_formats.h"
#include "activex/core/image_win/gdiplus_image.h"

namespace pelmora {

bool ResizeImageFile(const std::wstring& source, const std::wstring& destination, int32_t width, int32_t height) {
    // The token goes last: the images release their GDI+ objects before GDI+ shuts down.
    const std::shared_ptr<GdiplusToken> token = GdiplusToken::Start();
    if (!token->Running()) return false;
    GdiplusImage picture;
    if (!picture.LoadPicture_FileName(source, token, true)) return false;
    const auto size = ResizeTarget(picture.Width(), picture.Height(), width, height);
    // CloneImage reads 0 x 0 as the picture's own size, so a side below 1 is refused here.
    if (!size || size->width < 1 || size->height < 1) return false;
    GdiplusImage copy;
    if (!picture.CloneImage(copy, size->width, size->height, true)) return false;

    std::vector<uint8_t> bytes;
    bool encoded = false;
    // The source's type is asked, since a copy drawn at another size counts as a bitmap.
    switch (picture.ImageType()) {
        case kImageTypeJpeg:
            encoded = copy.SaveAsJPG(bytes, 70);
            break;
        case kImageTypePng:
            encoded = copy.SaveAsPNG(bytes);
            break;
        case kImageTypeGif:
            encoded = copy.SaveAsGIF(bytes);
            break;
        default:
            encoded = copy.SaveAsOriginalFormat(bytes);
    }
    return encoded && !bytes.empty() && WriteFileBytes(destination, bytes.data(), bytes.size());
}

}  // namespace pelmora
