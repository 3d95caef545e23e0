/*
 * Reads and changes single colours, testing the signed index against both ends before it is cast
 * to an array subscript.
 */
#include "activex/upload_control/dialogs/custom_colors.h"

namespace pelmora {

std::optional<uint32_t> CustomColors::Get(int32_t index) const {
    if (index < 0 || index >= kCount) return std::nullopt;
    return colours_[static_cast<size_t>(index)];
}

void CustomColors::Set(int32_t index, uint32_t colour) {
    if (index < 0 || index >= kCount) return;
    colours_[static_cast<size_t>(index)] = colour;
}

}  // namespace pelmora
