#pragma once
// Writes a GDI bitmap to a PNG, GIF, JPEG (quality 100), TIFF or BMP file chosen by the file
// name's last four characters. GDI+ runs from the object's creation to its release, so one
// object serves a whole conversion run.
#include <windows.h>

#include <string>

#include "common/win/gdiplus_owners.h"

namespace pelmora {

// The encoder's MIME type for the name's ending (".png", ".gif", ".jpg", ".tif", ".bmp", any
// case), or nullptr: ".jpeg", ".tiff" and names without such an ending have none.
const wchar_t* EncoderMimeTypeFor(const std::wstring& fileName);

class SaveBitmapAs {
public:
    SaveBitmapAs() = default;
    SaveBitmapAs(const SaveBitmapAs&) = delete;
    SaveBitmapAs& operator=(const SaveBitmapAs&) = delete;

    bool started() const { return static_cast<bool>(gdiplus_); }

    // True only when a non-empty file was written. GDI+ can answer Ok and leave no file or an
    // empty one (a GIF from a non-indexed bitmap, for one); that is a failure, and the empty
    // file is removed. Throws WinError only when the system cannot read the encoder parameter's
    // id.
    bool SavePictureFromHDC(HBITMAP bitmap, const std::wstring& fileName);

private:
    GdiplusSession gdiplus_;
};

}  // namespace pelmora
