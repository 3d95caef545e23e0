#pragma once
// Drawing the themed button's picture (an icon or a bitmap) on a device context: the masked copy,
// in which the pixels of one colour stay transparent and the others are copied, greyed or replaced
// by one colour (a shadow), and an icon in grey for a disabled button.
#include <windows.h>

#include <optional>

#include "activex/controls/themed_button/icon/icon_pixels.h"

namespace pelmora {

struct ButtonPicture {
    HICON icon = nullptr;      // drawn in its own size over the mask colour
    HBITMAP bitmap = nullptr;  // used as it is; wins over the icon
    explicit operator bool() const { return icon || bitmap; }
};

// Copies width x height pixels of `picture` to (x, y) of `destination` by `rule`. A source pixel
// whose nearest colour on `surface` (the button's own device context) is `transparent` leaves
// the destination as it was; without `transparent` every pixel is copied. `maskColour` fills the
// area behind an icon's transparent parts. Draws nothing when a size is 0 or a step fails.
void DrawMaskedPicture(HDC destination, HDC surface, int x, int y, int width, int height, const ButtonPicture& picture,
                       std::optional<COLORREF> transparent, COLORREF maskColour, const MaskedPictureRule& rule);

// Draws `icon` in grey (GreyIconPixel) at (x, y), width x height; false when there is no icon or
// a step fails. The icon passed in is not changed.
bool PaintIconGrayscale(HDC destination, HICON icon, int x, int y, int height, int width);

}  // namespace pelmora
