#pragma once
// The selector's own arrow pointer as a system cursor (see selector_cursor_shape.h).
#include <windows.h>

#include "common/win/owners.h"

namespace pelmora {

// A new 32 x 32 cursor with its hot spot at (6, 5); empty when the system cannot make it.
UniqueIcon MakeSelectorCursor();

}  // namespace pelmora
