#pragma once
// The region selector: a borderless topmost window over the whole screen that shows the frozen
// screenshot and lets the user draw, move and stretch a selection. It runs its own message loop
// until the user finishes (double-click on a selection: its part of the screenshot goes to the
// clipboard as a bitmap) or cancels (right-click without a selection, double-click without one,
// the window closed). A clipboard that another program holds is waited for a moment. A finished
// selection whose picture still does not reach the clipboard (or cannot be cut out) ends as a
// failure, not as a cancel; anything else that fails on the way (the window, an input) ends as a
// cancel. The clipboard then holds nothing of the capture.
#include <windows.h>

#include <string>

namespace pelmora {

enum class SelectorResult { kOk, kCancel, kFailed };

// `frozen` is a bitmap of `size` pixels (the grabbed screen), shown from the screen's top-left.
// With kFailed, `failure` (when given) says what kept the picture off the clipboard.
SelectorResult RunRegionSelector(HBITMAP frozen, SIZE size, const std::wstring& languageCode,
                                 std::wstring* failure = nullptr);

// Ends the selection that runs on this thread as a cancel, as closing its window does (from a
// callback that its message loop runs); nothing when none runs.
void CancelRegionSelector();

}  // namespace pelmora
