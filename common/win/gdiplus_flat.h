#pragma once
// The GDI+ flat API for our code: the headers expect min/max and the COM types declared first.
#include <windows.h>
#include <objbase.h>

#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

namespace pelmora {
namespace GP = Gdiplus::DllExports;
}  // namespace pelmora
