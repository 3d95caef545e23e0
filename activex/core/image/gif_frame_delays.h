#pragma once
// The frame delays of an animated GIF: read from the file's frame-delay property (hundredths
// of a second per frame) and kept in milliseconds, with a minimum that short frames are shown for.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelmora {

class GifFrameDelays {
public:
    static constexpr uint16_t kPropertyTypeLong = 4;
    static constexpr int32_t kDefaultMinimum = 10;

    // Delays of `frameCount` frames from the property's value (its type and bytes as GDI+ hands
    // them over). A property of another type or of a length other than frameCount x 4 leaves
    // every delay at 0.
    void Load(int32_t frameCount, uint16_t propertyType, const uint8_t* value, size_t valueLength);
    void Clear();

    // The frame's delay, at least the minimum; 0 outside the frames.
    int32_t Delay(int32_t frame) const;
    // Ignored outside the frames and for a negative delay.
    void SetDelay(int32_t frame, int32_t milliseconds);

    int32_t Minimum() const { return delays_.empty() ? 0 : minimum_; }
    // Keeps the low 16 bits; a value whose low 16 bits are 0 is ignored.
    void SetMinimum(int32_t milliseconds);

private:
    std::vector<int32_t> delays_;
    int32_t minimum_ = kDefaultMinimum;
};

}  // namespace pelmora
