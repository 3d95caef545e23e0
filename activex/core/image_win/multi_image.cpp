/*
 * InitFrames or InitEntries resets the state that the other methods read, so one of them must run
 * before a move has any effect. Later moves all go through SelectFrame, which changes the current
 * index and runs the callback. The GIF methods give 0 or false, or do nothing, when the picture is
 * not a GIF with at least one frame.
 */
#include "activex/core/image_win/multi_image.h"

namespace pelmora {

namespace {

// GDI+ frame dimensions and property tags.
const GUID kTimeDimension = {0x6AEDBD6D, 0x3FB5, 0x418A, {0x83, 0xA6, 0x7F, 0x45, 0x22, 0x9D, 0xC8, 0x72}};
const GUID kPageDimension = {0x7462DC86, 0x6180, 0x4C7E, {0x8E, 0x3F, 0xEE, 0x73, 0x33, 0xA7, 0xA4, 0x83}};
constexpr PROPID kFrameDelayTag = 0x5100;
constexpr PROPID kLoopCountTag = 0x5101;
constexpr WORD kPropertyTypeShort = 3;
constexpr WORD kPropertyTypeLong = 4;
constexpr UINT kPaletteHasAlpha = 1;

// The property item of the image, in a buffer that holds the item and its value.
bool ReadProperty(Gdiplus::GpImage* image, PROPID tag, std::vector<unsigned char>& buffer) {
    UINT size = 0;
    // The reported size spans the PropertyItem header and the value stored with it, so a smaller
    // size cannot be read as an item.
    if (!image || GP::GdipGetPropertyItemSize(image, tag, &size) != Gdiplus::Ok || size < sizeof(Gdiplus::PropertyItem))
        return false;
    buffer.assign(size, 0);
    auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
    // The item's value points into the buffer, so callers must keep the buffer alive and unresized
    // while they read it.
    return GP::GdipGetPropertyItem(image, tag, size, item) == Gdiplus::Ok && item->value;
}

}  // namespace

// Frame 0 becomes current with no callback and no frame selected in GDI+. The image must outlive
// its use here, since later moves select frames in it.
void MultiImage::InitFrames(Gdiplus::GpImage* image, int32_t imageType) {
    delays_.Clear();
    index_ = 0;
    isGif_ = false;
    image_ = image;
    count_ = 0;
    dimension_ = imageType == 2 ? kTimeDimension : kPageDimension;
    UINT frames = 0;
    // If GDI+ refuses, the count stays 0 and later moves are ignored.
    if (image && GP::GdipImageGetFrameCount(image, &dimension_, &frames) == Gdiplus::Ok)
        count_ = static_cast<int32_t>(frames);
    if (imageType != 2) return;
    isGif_ = true;
    std::vector<unsigned char> buffer;
    if (ReadProperty(image, kFrameDelayTag, buffer)) {
        const auto* item = reinterpret_cast<const Gdiplus::PropertyItem*>(buffer.data());
        delays_.Load(count_, item->type, static_cast<const uint8_t*>(item->value), item->length);
    } else {
        delays_.Load(count_, 0, nullptr, 0);
    }
}

// With no image, SelectFrame skips GDI+: it moves the index and tells the holder.
void MultiImage::InitEntries(int32_t entryCount) {
    delays_.Clear();
    index_ = 0;
    isGif_ = false;
    image_ = nullptr;
    count_ = entryCount;
}

void MultiImage::SetIndex(int32_t index) {
    if (index < 0 || index >= count_) return;
    SelectFrame(index);
}

void MultiImage::MoveNext() {
    if (count_ < 2) return;
    // Wraps at the end: with 3 frames, index 2 goes to 0, and MovePrevious takes 0 back to 2.
    SelectFrame(index_ + 1 >= count_ ? 0 : index_ + 1);
}

void MultiImage::MovePrevious() {
    if (count_ < 2) return;
    SelectFrame(index_ == 0 ? count_ - 1 : index_ - 1);
}

// MoveLast on an empty picture asks for frame -1 and is turned away here.
void MultiImage::SelectFrame(int32_t frame) {
    if (count_ == 0 || frame == index_ || frame < 0 || frame >= count_) return;
    // GDI+ switches first, so a refusal leaves the index on the old frame. The callback comes last
    // and can already read the new Index().
    if (image_ && GP::GdipImageSelectActiveFrame(image_, &dimension_, static_cast<UINT>(frame)) != Gdiplus::Ok) return;
    index_ = frame;
    if (frameChanged_) frameChanged_(index_);
}

bool MultiImage::GetGifFramePalette(std::vector<uint32_t>& palette, int32_t& transparencyIndex) const {
    if (!IsGif() || !image_) return false;
    INT size = 0;
    if (GP::GdipGetImagePaletteSize(image_, &size) != Gdiplus::Ok || size < static_cast<INT>(sizeof(UINT) * 2))
        return false;
    std::vector<unsigned char> buffer(static_cast<size_t>(size));
    auto* colours = reinterpret_cast<Gdiplus::ColorPalette*>(buffer.data());
    if (GP::GdipGetImagePalette(image_, colours, size) != Gdiplus::Ok) return false;
    // Flags and Count take 8 bytes and each entry 4, so a size of 1032 has room for 256 entries.
    // The smaller of room and Count keeps the copy inside the buffer.
    const size_t room = (static_cast<size_t>(size) - sizeof(UINT) * 2) / sizeof(Gdiplus::ARGB);
    const size_t count = std::min<size_t>(colours->Count, room);
    palette.assign(colours->Entries, colours->Entries + count);
    if (colours->Flags & kPaletteHasAlpha) {
        for (size_t i = 0; i < count; ++i) {
            if ((palette[i] >> 24) == 0) {
                transparencyIndex = static_cast<int32_t>(i);
                break;
            }
        }
    } else {
        transparencyIndex = -1;
    }
    return true;
}

// A missing tag or another value type also gives 0, which callers cannot tell from a stored 0.
int32_t MultiImage::GetGifLoopCount() const {
    std::vector<unsigned char> buffer;
    if (!IsGif() || !ReadProperty(image_, kLoopCountTag, buffer)) return 0;
    const auto* item = reinterpret_cast<const Gdiplus::PropertyItem*>(buffer.data());
    if (item->type == kPropertyTypeLong && item->length >= 4) return *static_cast<const INT32*>(item->value);
    if (item->type == kPropertyTypeShort && item->length >= 2) return *static_cast<const UINT16*>(item->value);
    return 0;
}

int32_t MultiImage::GifFrameDelay(int32_t index) const { return IsGif() ? delays_.Delay(index) : 0; }

void MultiImage::SetGifFrameDelay(int32_t index, int32_t delay) {
    if (IsGif()) delays_.SetDelay(index, delay);
}

int32_t MultiImage::GifMinimumFrameDelay() const { return IsGif() ? delays_.Minimum() : 0; }

void MultiImage::SetGifMinimumFrameDelay(int32_t delay) {
    if (IsGif()) delays_.SetMinimum(delay);
}

}  // namespace pelmora
