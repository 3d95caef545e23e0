#include "activex/capture/screen_grab_win/system_palette.h"

#include <cstddef>
#include <vector>

#include "activex/capture/screen_grab/grab_palette_choice.h"
#include "common/win/win_error.h"

namespace pelmora {

static_assert(std::tuple_size<GrabPaletteEntries>::value == kGrabPaletteEntries);

UniquePalette CreateGrabPalette(const GrabPaletteEntries& entries) {
    // LOGPALETTE declares room for one entry; the other 255 follow it in the same block.
    std::vector<std::byte> block(sizeof(LOGPALETTE) + (entries.size() - 1) * sizeof(PALETTEENTRY));
    auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
    palette->palVersion = kLogicalPaletteVersion;
    palette->palNumEntries = static_cast<WORD>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) palette->palPalEntry[i] = entries[i];
    return UniquePalette(ThrowLastErrorIfNull(CreatePalette(palette), L"CreatePalette"));
}

UniquePalette CopySystemPalette(HDC device) {
    GrabPaletteEntries entries{};
    const UINT copied = GetSystemPaletteEntries(device, 0, static_cast<UINT>(entries.size()), entries.data());
    if (copied != entries.size()) ThrowHresult(E_FAIL, L"GetSystemPaletteEntries");  // sets no last error
    return CreateGrabPalette(entries);
}

UniquePalette SystemPaletteCopyFor(HDC device) {
    // GetDeviceCaps answers 0 for a context it cannot read, which is the answer of a true-colour
    // device: such a grab goes without a palette, as it would on that display.
    if (!GrabUsesSystemPalette(GetDeviceCaps(device, RASTERCAPS), GetDeviceCaps(device, SIZEPALETTE)))
        return UniquePalette();
    return CopySystemPalette(device);
}

}  // namespace pelmora
