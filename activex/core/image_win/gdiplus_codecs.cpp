/*
 * Supports saving and loading through GDI+: it finds encoders, builds their parameter blocks,
 * moves bytes in and out of memory streams and names the format of a loaded image. Failures come
 * back as an empty, null, false or zero result, except that adding a parameter with an unreadable
 * id throws. GDI+ must already be started when the encoder and image functions are called.
 */
#include "activex/core/image_win/gdiplus_codecs.h"

#include <cstring>

#include "activex/core/image/pixel_formats.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora {

const wchar_t kEncoderQuality[] = L"{1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}";
const wchar_t kEncoderCompression[] = L"{E09D739D-CCD4-44EE-8EBA-3FBF8BE4FC58}";
const wchar_t kEncoderColorDepth[] = L"{66087055-AD66-4C7C-9A18-38A2310B8337}";
const wchar_t kEncoderSaveFlag[] = L"{292266fc-ac40-47bf-8cfc-a85b89a655de}";

std::optional<CLSID> FindEncoderClsid(const wchar_t* mimeType) {
    UINT count = 0;
    UINT size = 0;
    if (GP::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return std::nullopt;
    // The buffer is larger than count structures, since the strings the entries point to are
    // stored in it too; it must outlive the comparison below.
    std::vector<unsigned char> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (GP::GdipGetImageEncoders(count, size, encoders) != Gdiplus::Ok) return std::nullopt;
    // Counts down, so the last of several encoders with the same type wins; a count of 0 skips the
    // loop.
    for (UINT i = count; i-- > 0;) {
        const WCHAR* type = encoders[i].MimeType;
        if (type && lstrcmpW(type, mimeType) == 0) return encoders[i].Clsid;
    }
    return std::nullopt;
}

void EncoderParameterList::Add(const wchar_t* parameterId, LONG value) {
    GUID id;
    // A parameter with a zero id would be an unknown parameter rather than the one asked for.
    ThrowIfFailed(CLSIDFromString(const_cast<LPOLESTR>(parameterId), &id), L"CLSIDFromString(encoder parameter)");
    ids_.push_back(id);
    values_.push_back(value);
}

// Rebuilds the block on each call. It points into values_, so a changed value is seen without a
// new call, but a later Add can move the values and makes a fresh get() necessary.
Gdiplus::EncoderParameters* EncoderParameterList::get() {
    if (values_.empty()) return nullptr;
    // EncoderParameters already contains one parameter, so three values need room for two more.
    buffer_.assign(sizeof(Gdiplus::EncoderParameters) + (values_.size() - 1) * sizeof(Gdiplus::EncoderParameter), 0);
    auto* list = reinterpret_cast<Gdiplus::EncoderParameters*>(buffer_.data());
    list->Count = static_cast<UINT>(values_.size());
    for (size_t i = 0; i < values_.size(); ++i) {
        list->Parameter[i].Guid = ids_[i];
        list->Parameter[i].NumberOfValues = 1;
        list->Parameter[i].Type = Gdiplus::EncoderParameterValueTypeLong;
        list->Parameter[i].Value = &values_[i];
    }
    return list;
}

Microsoft::WRL::ComPtr<IStream> StreamFromBytes(const void* data, size_t size) {
    UniqueHGlobal memory;
    if (data && size) {
        // CreateStreamOnHGlobal requires movable memory, which has to be locked to get an address
        // for the copy.
        memory.reset(GlobalAlloc(GMEM_MOVEABLE, size));
        if (!memory) return nullptr;
        const GlobalLockScope lock(memory.get());
        if (!lock) return nullptr;
        std::memcpy(lock.data(), data, size);
    }
    Microsoft::WRL::ComPtr<IStream> stream;
    // With delete-on-release the stream owns the block from here on.
    if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, stream.GetAddressOf()))) return nullptr;
    // Given up only after success; on the failure path above, the owner still frees the block.
    memory.release();
    return stream;
}

bool BytesFromStream(IStream* stream, std::vector<uint8_t>& bytes) {
    if (!stream) return false;
    HGLOBAL memory = nullptr;
    // Works only for streams over global memory. The handle still belongs to the stream, so it is
    // not freed here.
    if (FAILED(GetHGlobalFromStream(stream, &memory))) return false;
    // The block can be larger than what was written; the stream's size is the content.
    STATSTG stat{};
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return false;
    const SIZE_T size = static_cast<SIZE_T>(stat.cbSize.QuadPart);
    // The second test keeps the copy from reading past the block. On every false return, bytes is
    // left as it was.
    if (size == 0 || size > GlobalSize(memory)) return false;
    const GlobalLockScope lock(memory);
    if (!lock) return false;
    const auto* begin = static_cast<const uint8_t*>(lock.data());
    bytes.assign(begin, begin + size);
    return true;
}

int32_t ImageTypeFromRawFormat(Gdiplus::GpImage* image) {
    GUID format;
    if (!image || GP::GdipGetImageRawFormat(image, &format) != Gdiplus::Ok) return kImageTypeNone;
    static const struct {
        unsigned long first;
        int32_t code;
    } table[] = {{0xB96B3CAF, kImageTypePng},      {0xB96B3CAE, kImageTypeJpeg},   {0xB96B3CAD, kImageTypeMetafile},
                 {0xB96B3CAC, kImageTypeMetafile}, {0xB96B3CB0, kImageTypeGif},    {0xB96B3CB1, kImageTypeTiff},
                 {0xB96B3CB2, kImageTypeExif},     {0xB96B3CAB, kImageTypeBitmap}, {0xB96B3CAA, kImageTypeBitmap},
                 {0xB96B3CB5, kImageTypeIcon}};
    // Every GDI+ format id shares the tail -0728-11D3-9D7B-0000F81EF32E.
    static const unsigned char tail[8] = {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E};
    // The first field alone could match an unrelated id, so the rest is compared before the table
    // is searched.
    if (format.Data2 != 0x0728 || format.Data3 != 0x11D3 || std::memcmp(format.Data4, tail, 8) != 0) return 0;
    for (const auto& entry : table) {
        if (format.Data1 == entry.first) return entry.code;
    }
    return kImageTypeNone;
}

}  // namespace pelmora
