#pragma once
// Grabs that answer an OLE picture object owning the new bitmap (and, on a 256-colour palette
// display, the palette its colours were taken through). Each throws WinError when a step fails, the
// window is not one or the area is empty: a failed grab never passes for a picture.
#include <windows.h>
#include <ocidl.h>

#include <wrl/client.h>

namespace pelmora {

// width x height pixels from (left, top) of `window`: of its client area when `clientArea`, else of
// the whole window, frame included (the desktop window's is the screen).
Microsoft::WRL::ComPtr<IPicture> CaptureWindow(HWND window, bool clientArea, int left, int top, int width, int height);

// The whole primary screen.
Microsoft::WRL::ComPtr<IPicture> CaptureScreen();

// The whole of `window`, frame included, at its outer size (GetWindowRect).
Microsoft::WRL::ComPtr<IPicture> CaptureForm(HWND window);

// The client area of `window` at its inner size (GetClientRect).
Microsoft::WRL::ComPtr<IPicture> CaptureClient(HWND window);

// The whole foreground window, after the messages already queued for this thread have been handled
// (so that a window just brought forward has painted).
Microsoft::WRL::ComPtr<IPicture> CaptureActiveWindow();

}  // namespace pelmora
