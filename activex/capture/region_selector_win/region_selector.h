#pragma once
// The region selector: a borderless topmost window over the whole screen that shows the frozen
// screenshot and lets the user draw, move and stretch a selection. It runs its own message loop
// until the user finishes (double-click on a selection: its part of the screenshot goes to the
// clipboard as a bitmap) or cancels (right-click without a selection, double-click without one,
// the window closed). Everything that fails on the way (the window, the crop, the clipboard)
// ends as a cancel: the clipboard then holds nothing of the capture.
#include <windows.h>

#include <string>

namespace pelmora {

enum class SelectorResult { kOk, kCancel };

// `frozen` is a bitmap of `size` pixels (the grabbed screen), shown from the screen's top-left.
SelectorResult RunRegionSelector(HBITMAP frozen, SIZE size, const std::wstring& languageCode);

}  // namespace pelmora
