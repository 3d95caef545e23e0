#pragma once
// The frozen screenshot of a capture: the pixels of a window, of its client area or of the whole
// desktop copied into a new bitmap compatible with the display.
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora {

// The primary screen's size in pixels.
SIZE ScreenSizeInPixels();

// Copies width x height pixels from (left, top) of `source` (its client area when `clientArea`,
// else the whole window; the desktop window for the screen) into a new bitmap. Throws WinError
// when a step fails or the size is empty, so a failed grab never passes for a picture.
UniqueBitmap GrabWindowArea(HWND source, bool clientArea, int left, int top, int width, int height);

// The whole primary screen.
UniqueBitmap GrabScreen();

// A grab's pixels and, when they were taken through one, the palette that gives their colours
// (null otherwise: true-colour displays need none).
struct GrabbedPixels {
    UniqueBitmap bitmap;
    UniquePalette palette;
};

// As GrabWindowArea, and on a 256-colour palette display through a copy of the system palette
// (see grab_palette_choice.h), which the result holds. Throws WinError as GrabWindowArea does, and
// for a null window (the screen is the desktop window's).
GrabbedPixels GrabWindowPixels(HWND source, bool clientArea, int left, int top, int width, int height);

// The copy of width x height pixels from (left, top) of `source` into a new compatible bitmap, through
// `palette` (selected into the memory context and realised) when one is given; the result holds the
// palette. GrabWindowPixels chooses the palette; this takes it, so the palette path runs on any display.
GrabbedPixels CopyDeviceArea(HDC source, int left, int top, int width, int height, UniquePalette palette);

// A new bitmap holding width x height pixels of `bitmap` from (left, top): the part of the frozen
// screenshot that a selection covers. Throws WinError when a step fails or the size is empty.
UniqueBitmap CropBitmap(HBITMAP bitmap, int left, int top, int width, int height);

}  // namespace pelmora
