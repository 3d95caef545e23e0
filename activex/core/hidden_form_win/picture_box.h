#pragma once
// Picture1 of the hidden form: takes a clipboard picture at its own size (a metafile measured
// at the screen resolution) and keeps it drawn on a white bitmap until the next one.
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora {

class Clipboard;

class PictureBox {
public:
    PictureBox() = default;
    PictureBox(const PictureBox&) = delete;
    PictureBox& operator=(const PictureBox&) = delete;

    // Draws the clipboard's picture of `format` (CF_ENHMETAFILE, CF_BITMAP or CF_METAFILEPICT);
    // the clipboard must be open. Throws WinError when there is no such picture or it cannot be
    // drawn; the previous picture is then gone, never passed off as the new one.
    void LoadFromClipboard(const Clipboard& clipboard, UINT format);

    // The drawn picture; null before the first load or after a failed one.
    HBITMAP image() const { return image_.get(); }
    SIZE size() const { return size_; }

private:
    void Reset();
    UniqueBitmap image_;
    SIZE size_{0, 0};
};

}  // namespace pelmora
