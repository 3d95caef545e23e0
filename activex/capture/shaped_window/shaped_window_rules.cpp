/*
 * Decides and calculates for a shaped window from the arguments alone, without window calls or
 * kept state.
 */
#include "activex/capture/shaped_window/shaped_window_rules.h"

namespace pelmora {

bool BackgroundDrags(const ShapedWindowSettings& settings) {
    return settings.autoDrag == 1 || (settings.autoDrag == 2 && settings.transparent);
}

bool TakesPictureShape(const ShapedWindowSettings& settings, bool disabled, bool hasPicture) {
    return !disabled && settings.transparent && hasPicture;
}

PixelSize OuterSizeForClient(PixelSize outer, PixelSize client, PixelSize picture) {
    // The frame's share is kept: outer 110 x 130, client 100 x 100 and picture 40 x 60 give 50 x
    // 90.
    return {outer.width - client.width + picture.width, outer.height - client.height + picture.height};
}

}  // namespace pelmora
