#pragma once
// A grabbed bitmap as an OLE picture object, the form in which scripts and controls take a picture.
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <wrl/client.h>

#include "common/win/owners.h"

namespace pelmora {

// A picture of the bitmap type holding `bitmap` and `palette` (null when the bitmap needs none), which
// owns both from then on: they go when the picture's last reference goes. The same object answers
// IPictureDisp and IDispatch. Throws WinError for a null bitmap or when the system makes no picture;
// the handles are then freed here, so nothing leaks on either path.
Microsoft::WRL::ComPtr<IPicture> CreateBitmapPicture(UniqueBitmap bitmap, UniquePalette palette);

}  // namespace pelmora
