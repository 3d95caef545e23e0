#pragma once
// Owner of WinINet's handles (sessions, connections, requests); whoever holds one links wininet.
// WinINet's header and WinHTTP's cannot both be included in one source: see winhttp_owners.h for
// the other.
#include <windows.h>
#include <wininet.h>

#include "common/win/owners.h"

namespace pelmora {

// Closing a request handle also cancels what is pending on it.
using UniqueWinInetHandle = UniqueResource<NullHandleTraits<HINTERNET, BOOL, &InternetCloseHandle>>;

}  // namespace pelmora
