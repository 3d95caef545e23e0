#include "common/win/module.h"

// The linker's symbol at the start of every image: its address is the module's handle, with no
// call that could fail and no reference count to keep.
extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace pelmora {

HINSTANCE ThisModule() { return reinterpret_cast<HINSTANCE>(&__ImageBase); }

}  // namespace pelmora
