#pragma once
// The row of progress images that the upload control's file list shows in its "progress"
// column: image k (0-based here) shows the share k / kProgressImageWidth as a bar from the left
// and its percentage in the middle, inside a one-pixel black frame.
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora {

// Height in pixels of a progress image's drawing area.
constexpr int kProgressImageHeight = 14;
// The bar's colour: red 51, green 153, blue 204.
constexpr COLORREF kProgressBarColour = RGB(51, 153, 204);

// kProgressImageWidth + 1 images of kProgressImageWidth x kProgressImageHeight pixels. Throws
// WinError when a drawing resource cannot be made.
UniqueImageList BuildProgressImages();

}  // namespace pelmora
