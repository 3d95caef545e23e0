#pragma once
// A clipboard picture drawn by the hidden form's picture box and saved as an image file.
#include <windows.h>

#include <string>

namespace pelmora {

class HiddenForm;
class SaveBitmapAs;

// Draws the clipboard's picture of `format` on Picture1 and saves it by the file's extension.
// Throws WinError when the clipboard or the picture cannot be read; answers the save's result.
bool SaveClipboardPicture(HiddenForm& form, SaveBitmapAs& saver, UINT format, const std::wstring& file);

// Empties the clipboard so that what is on it afterwards comes from the next copy. False when
// the clipboard could not be opened.
bool EmptyClipboardFor(HiddenForm& form);

}  // namespace pelmora
