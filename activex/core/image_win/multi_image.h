#pragma once
// The frames of one loaded picture: the time frames of a GIF, the pages of a TIFF, or the
// entries of an icon or cursor file. Keeps the frame count and the current frame, moves between
// frames (telling its holder through the frame-changed callback), and for GIFs keeps the frame
// delays and reads the palette and the loop count.
#include <cstdint>
#include <functional>
#include <vector>

#include "activex/core/image/gif_frame_delays.h"
#include "common/win/gdiplus_owners.h"

namespace pelmora {

class MultiImage {
public:
    // Told the new frame each time the current frame changes.
    using FrameChanged = std::function<void(int32_t index)>;

    // Frames of a decoded GIF (image type 2) or TIFF (8); the image stays its holder's.
    void InitFrames(Gdiplus::GpImage* image, int32_t imageType);
    // Entries of an icon or cursor file, which the holder decodes itself.
    void InitEntries(int32_t entryCount);
    void OnFrameChanged(FrameChanged handler) { frameChanged_ = std::move(handler); }

    int32_t Count() const { return count_; }
    int32_t Index() const { return index_; }
    // Outside 0..Count-1, or the current frame: ignored.
    void SetIndex(int32_t index);
    void MoveFirst() { SelectFrame(0); }
    void MoveLast() { SelectFrame(count_ - 1); }
    void MoveNext();
    void MovePrevious();

    // The GIF's palette (ARGB entries) and its first fully transparent entry (-1 when the
    // palette carries no alpha); false for anything but a GIF or when the palette is unreadable.
    bool GetGifFramePalette(std::vector<uint32_t>& palette, int32_t& transparencyIndex) const;
    int32_t GetGifLoopCount() const;
    int32_t GifFrameDelay(int32_t index) const;
    void SetGifFrameDelay(int32_t index, int32_t delay);
    int32_t GifMinimumFrameDelay() const;
    void SetGifMinimumFrameDelay(int32_t delay);

private:
    void SelectFrame(int32_t frame);
    bool IsGif() const { return isGif_ && count_ > 0; }

    Gdiplus::GpImage* image_ = nullptr;
    GUID dimension_{};
    int32_t count_ = 0;
    int32_t index_ = 0;
    bool isGif_ = false;
    GifFrameDelays delays_;
    FrameChanged frameChanged_;
};

}  // namespace pelmora
