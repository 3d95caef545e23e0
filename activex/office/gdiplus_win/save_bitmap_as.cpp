#include "activex/office/gdiplus_win/save_bitmap_as.h"

// GDI+ headers expect min/max and the COM types already declared.
#include <objbase.h>
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include <cwctype>
#include <vector>

namespace pelmora {

namespace GP = Gdiplus::DllExports;

namespace {

// GDI+ encoder parameter "quality".
const wchar_t kQualityParameter[] = L"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";

std::wstring LowerEnding(const std::wstring& fileName) {
    std::wstring ending = fileName.size() > 4 ? fileName.substr(fileName.size() - 4) : fileName;
    for (wchar_t& c : ending) c = static_cast<wchar_t>(std::towlower(c));
    return ending;
}

bool WroteNonEmptyFile(const std::wstring& fileName) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(fileName.c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    return data.nFileSizeHigh != 0 || data.nFileSizeLow != 0;
}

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

SaveBitmapAs::SaveBitmapAs() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    started_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
}

SaveBitmapAs::~SaveBitmapAs() {
    if (started_) Gdiplus::GdiplusShutdown(token_);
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
    if (!mimeType || !started_) return false;

    Gdiplus::GpBitmap* image = nullptr;
    if (GP::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Gdiplus::Ok || !image) return false;

    bool saved = false;
    CLSID encoder;
    if (LookupEncoderClsid(mimeType, encoder)) {
        LONG quality = 100;
        Gdiplus::EncoderParameters parameters;
        parameters.Count = 1;
        CLSIDFromString(const_cast<LPOLESTR>(kQualityParameter), &parameters.Parameter[0].Guid);
        parameters.Parameter[0].NumberOfValues = 1;
        parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;
        parameters.Parameter[0].Value = &quality;
        const bool isJpeg = lstrcmpW(mimeType, L"image/jpeg") == 0;

        // A file left from before must not pass for this save's output.
        DeleteFileW(fileName.c_str());
        Gdiplus::GpStatus status =
            GP::GdipSaveImageToFile(image, fileName.c_str(), &encoder, isJpeg ? &parameters : nullptr);
        saved = status == Gdiplus::Ok && WroteNonEmptyFile(fileName);
        if (status == Gdiplus::Ok && !saved) DeleteFileW(fileName.c_str());
    }
    GP::GdipDisposeImage(image);
    return saved;
}

}  // namespace pelmora
