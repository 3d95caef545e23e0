/*
 * Keeps one delay in milliseconds per frame and applies the minimum only when a delay is read, so
 * changing the minimum leaves the stored values alone. Load starts from Clear, which also puts the
 * minimum back to its default; a custom minimum must therefore be set after loading.
 */
#include "activex/core/image/gif_frame_delays.h"

#include <algorithm>

namespace pelmora {

void GifFrameDelays::Load(int32_t frameCount, uint16_t propertyType, const uint8_t* value, size_t valueLength) {
    Clear();
    if (frameCount < 1) return;
    delays_.assign(static_cast<size_t>(frameCount), 0);
    if (propertyType != kPropertyTypeLong || !value || valueLength != static_cast<size_t>(frameCount) * 4) return;
    for (size_t i = 0; i < delays_.size(); ++i) {
        // Only the low 16 bits carry the delay, in hundredths of a second.
        const uint32_t low = value[i * 4] | (value[i * 4 + 1] << 8);
        // 7 hundredths become 70 ms; the largest value, 65535, gives 655350, well within int32_t.
        delays_[i] = static_cast<int32_t>(low * 10);
    }
}

void GifFrameDelays::Clear() {
    delays_.clear();
    minimum_ = kDefaultMinimum;
}

int32_t GifFrameDelays::Delay(int32_t frame) const {
    if (frame < 0 || static_cast<size_t>(frame) >= delays_.size()) return 0;
    return std::max(delays_[static_cast<size_t>(frame)], minimum_);
}

void GifFrameDelays::SetDelay(int32_t frame, int32_t milliseconds) {
    if (frame < 0 || static_cast<size_t>(frame) >= delays_.size() || milliseconds < 0) return;
    delays_[static_cast<size_t>(frame)] = milliseconds;
}

void GifFrameDelays::SetMinimum(int32_t milliseconds) {
    // 65546 keeps 10, while 65536 keeps 0 and is ignored below.
    const int32_t low = static_cast<int32_t>(static_cast<uint32_t>(milliseconds) & 0xFFFF);
    if (delays_.empty() || low == 0) return;
    minimum_ = low;
}

}  // namespace pelmora
