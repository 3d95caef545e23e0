#include "activex/office/gdiplus_win/save_bitmap_as.h"

#include <cwctype>
#include <vector>

#include "common/win/file_size.h"
#include "common/win/gdiplus_owners.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

// GDI+ encoder parameter "quality".
const wchar_t kQualityParameter[] = L"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";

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

bool SaveBitmapAs::LookupEncoderClsid(const wchar_t* mimeType, CLSID& classId) const {
    UINT count = 0;
    UINT size = 0;
    if (GP::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (GP::GdipGetImageEncoders(count, size, encoders) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i) {
        const WCHAR* type = encoders[i].MimeType;
        if (type && lstrlenW(type) > 0 && lstrcmpiW(type, mimeType) == 0) {
            classId = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

bool SaveBitmapAs::SavePictureFromHDC(HBITMAP bitmap, const std::wstring& fileName) {
    const wchar_t* mimeType = EncoderMimeTypeFor(fileName);
    if (!mimeType || !started()) return false;

    Gdiplus::GpBitmap* created = nullptr;
    const Gdiplus::GpStatus made = GP::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &created);
    const UniqueGpImage image(created);
    if (made != Gdiplus::Ok || !image) return false;

    CLSID encoder;
    if (!LookupEncoderClsid(mimeType, encoder)) return false;
    LONG quality = 100;
    Gdiplus::EncoderParameters parameters;
    parameters.Count = 1;
    // A quality parameter with a zero id would be an unknown parameter, not quality 100.
    ThrowIfFailed(CLSIDFromString(const_cast<LPOLESTR>(kQualityParameter), &parameters.Parameter[0].Guid),
                  L"CLSIDFromString(encoder quality)");
    parameters.Parameter[0].NumberOfValues = 1;
    parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
    parameters.Parameter[0].Value = &quality;
    const bool isJpeg = lstrcmpW(mimeType, L"image/jpeg") == 0;

    // A file left from before must not pass for this save's output. Removing it fails when there
    // is none, or when it is held open, and then the save cannot replace it either.
    DeleteFileW(fileName.c_str());
    const Gdiplus::GpStatus status =
        GP::GdipSaveImageToFile(image.get(), fileName.c_str(), &encoder, isJpeg ? &parameters : nullptr);
    const bool saved = status == Gdiplus::Ok && WroteNonEmptyFile(fileName);
    // An empty file GDI+ left is removed; if it cannot be, the answer is false all the same.
    if (status == Gdiplus::Ok && !saved) DeleteFileW(fileName.c_str());
    return saved;
}

}  // namespace pelmora
