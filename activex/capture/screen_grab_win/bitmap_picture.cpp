#include "activex/capture/screen_grab_win/bitmap_picture.h"

#include "common/win/win_error.h"

namespace pelmora {

Microsoft::WRL::ComPtr<IPicture> CreateBitmapPicture(UniqueBitmap bitmap, UniquePalette palette) {
    // A picture of no bitmap would pass for an empty grab.
    if (!bitmap) ThrowHresult(E_INVALIDARG, L"Picture of no bitmap");
    PICTDESC description{};
    description.cbSizeofstruct = sizeof(description);
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = bitmap.get();
    description.bmp.hpal = palette.get();
    Microsoft::WRL::ComPtr<IPicture> picture;
    ThrowIfFailed(
        OleCreatePictureIndirect(&description, IID_IPicture, TRUE, reinterpret_cast<void**>(picture.GetAddressOf())),
        L"OleCreatePictureIndirect");
    // The picture owns the handles now.
    bitmap.release();
    palette.release();
    return picture;
}

}  // namespace pelmora
