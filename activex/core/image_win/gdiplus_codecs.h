#pragma once
// What the GDI+ classes share for encoding and decoding: encoder lookup by MIME type, encoder
// parameter lists, memory streams over movable memory, and the format code of a decoded image.
#include <wrl/client.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/win/gdiplus_owners.h"

namespace pelmora {

// GDI+ encoder parameter ids.
extern const wchar_t kEncoderQuality[];
extern const wchar_t kEncoderCompression[];
extern const wchar_t kEncoderColorDepth[];
extern const wchar_t kEncoderSaveFlag[];

// The class id of the encoder whose MIME type equals `mimeType` exactly, or none.
std::optional<CLSID> FindEncoderClsid(const wchar_t* mimeType);

// An encoder parameter list of 32-bit values. The values live in the list, so a value changed
// through Value() between saves is what the next save reads.
class EncoderParameterList {
public:
    // Throws WinError when the system cannot read the parameter id.
    void Add(const wchar_t* parameterId, LONG value);
    LONG& Value(size_t index) { return values_[index]; }
    size_t size() const { return values_.size(); }
    // The list as GDI+ takes it; null when it is empty.
    Gdiplus::EncoderParameters* get();

private:
    std::vector<GUID> ids_;
    std::vector<LONG> values_;
    std::vector<unsigned char> buffer_;
};

// A memory stream holding a copy of the bytes, or, for no bytes, an empty growing one; its
// memory goes with the stream. Null when it cannot be made.
Microsoft::WRL::ComPtr<IStream> StreamFromBytes(const void* data, size_t size);
// The whole memory behind a memory stream; false when there is none or it is empty.
bool BytesFromStream(IStream* stream, std::vector<uint8_t>& bytes);

// The holder's format code of a decoded image by its raw format (0 when unknown or unreadable).
int32_t ImageTypeFromRawFormat(Gdiplus::GpImage* image);

}  // namespace pelmora
