#include "activex/core/image_win/resize_image_file.h"

#include <vector>

#include "activex/core/image/image_maths.h"
#include "activex/core/image/pixel_formats.h"
#include "activex/core/image_win/gdiplus_image.h"
#include "common/win/owners.h"

namespace pelmora {

namespace {

bool WriteWholeFile(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    bool written = false;
    {
        const UniqueFile file(
            CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return false;
        DWORD done = 0;
        written = WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, nullptr) &&
                  done == bytes.size();
    }
    // A part of a picture must not pass for the picture; if it cannot be removed the answer is false all the same.
    if (!written) DeleteFileW(path.c_str());
    return written;
}

}  // namespace

bool ResizeImageFile(const std::wstring& source, const std::wstring& destination, int32_t width, int32_t height) {
    // The token goes last: the images release their GDI+ objects before GDI+ shuts down.
    const std::shared_ptr<GdiplusToken> token = GdiplusToken::Start();
    if (!token->Running()) return false;
    GdiplusImage picture;
    if (!picture.LoadPicture_FileName(source, token, true)) return false;
    const auto size = ResizeTarget(picture.Width(), picture.Height(), width, height);
    if (!size || size->width < 1 || size->height < 1) return false;
    GdiplusImage copy;
    if (!picture.CloneImage(copy, size->width, size->height, true)) return false;

    std::vector<uint8_t> bytes;
    bool encoded = false;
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
    return encoded && !bytes.empty() && WriteWholeFile(destination, bytes);
}

}  // namespace pelmora
