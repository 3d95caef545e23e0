#pragma once
// Owner of WinHTTP's handles (sessions, connections, requests); whoever holds one links winhttp.
#include <windows.h>
#include <winhttp.h>

#include "common/win/owners.h"

namespace pelmora {

// Closing a request handle also cancels what is pending on it.
using UniqueInternetHandle = UniqueResource<NullHandleTraits<HINTERNET, BOOL, &WinHttpCloseHandle>>;

}  // namespace pelmora
