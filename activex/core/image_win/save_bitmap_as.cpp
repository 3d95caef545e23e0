#include "activex/core/image_win/save_bitmap_as.h"

#include <cwctype>
#include <vector>

#include "activex/core/image_win/gdiplus_codecs.h"
#include "activex/core/image_win/web_palette_bitmap.h"
#include "common/win/file_size.h"
#include "common/win/gdiplus_owners.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

std::wstring LowerEnding(const std::wstring& fileName) {
    std::wstring ending = fileName.size() > 4 ? fileName.substr(fileName.size() - 4) : fileName;
    for (wchar_t& c : ending) c = static_cast<wchar_t>(std::towlower(c));
    return ending;
}

bool WroteNonEmptyFile(const std::wstring& fileName) { return FileSizeOf(fileName).value_or(0) > 0; }

}  // namespace

const wchar_t* EncoderMimeTypeFor(const std::wstring& fileName) {
    static const struct {
        const wchar_t* ending;
        const wchar_t* mimeType;
    } table[] = {{L".png", L"image/png"},
                 {L".gif", L"image/gif"},
                 {L".jpg", L"image/jpeg"},
                 {L".tif", L"image/tiff"},
                 {L".bmp", L"image/bmp"}};
    const std::wstring ending = LowerEnding(fileName);
    for (const auto& entry : table) {
        if (ending == entry.ending) return entry.mimeType;
    }
    return nullptr;
}

bool SaveBitmapAs::SavePictureFromHDC(HBITMAP bitmap, const std::wstring& fileName) {
    const wchar_t* mimeType = EncoderMimeTypeFor(fileName);
    if (!mimeType || !started()) return false;

    Gdiplus::GpBitmap* created = nullptr;
    const Gdiplus::GpStatus made = GP::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &created);
    const UniqueGpImage image(created);
    if (made != Gdiplus::Ok || !image) return false;

    const std::optional<CLSID> encoder = FindEncoderClsid(mimeType);
    if (!encoder) return false;
    EncoderParameterList quality;
    if (lstrcmpW(mimeType, L"image/jpeg") == 0) quality.Add(kEncoderQuality, 100);

    // A GIF holds at most 256 colours: a picture of more goes through the fixed palette first.
    Gdiplus::GpImage* written = image.get();
    std::vector<uint8_t> indices;
    UniqueGpImage mapped;
    Gdiplus::PixelFormat format = 0;
    GP::GdipGetImagePixelFormat(image.get(), &format);  // unknown: mapped like any other
    if (lstrcmpW(mimeType, L"image/gif") == 0 && !IsIndexedFormat(format)) {
        UINT width = 0, height = 0;
        GP::GdipGetImageWidth(image.get(), &width);  // 0 on failure: nothing can be mapped then
        GP::GdipGetImageHeight(image.get(), &height);
        mapped = WebPaletteBitmap(AsBitmap(image), static_cast<int32_t>(width), static_cast<int32_t>(height), indices);
        if (!mapped) return false;
        written = mapped.get();
    }

    // A file left from before must not pass for this save's output. Removing it fails when there
    // is none, or when it is held open, and then the save cannot replace it either.
    DeleteFileW(fileName.c_str());
    const Gdiplus::GpStatus status = GP::GdipSaveImageToFile(written, fileName.c_str(), &*encoder, quality.get());
    const bool saved = status == Gdiplus::Ok && WroteNonEmptyFile(fileName);
    // An empty file GDI+ left is removed; if it cannot be, the answer is false all the same.
    if (status == Gdiplus::Ok && !saved) DeleteFileW(fileName.c_str());
    return saved;
}

}  // namespace pelmora
