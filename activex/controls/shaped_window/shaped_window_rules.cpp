/*
 * Stateless decisions that the window code asks for before it changes a region, a size or a menu
 * position.
 */
#include "activex/controls/shaped_window/shaped_window_rules.h"

namespace pelmora {

bool BackgroundDrags(const ShapedWindowSettings& settings) {
    return settings.autoDrag == 1 || (settings.autoDrag == 2 && settings.transparent);
}

bool TakesPictureShape(const ShapedWindowSettings& settings, bool disabled, bool hasPicture) {
    return !disabled && settings.transparent && hasPicture;
}

// For example, outer 316 x 239 around client 300 x 200 is a frame of 16 x 39, so a 250 x 110
// picture needs 266 x 149.
PixelSize OuterSizeForClient(PixelSize outer, PixelSize client, PixelSize picture) {
    return {outer.width - client.width + picture.width, outer.height - client.height + picture.height};
}

std::optional<PixelPoint> SystemMenuPlace(std::optional<int32_t> x, std::optional<int32_t> y) {
    if (!x && !y) return std::nullopt;
    return PixelPoint{x.value_or(0), y.value_or(0)};
}

}  // namespace pelmora
