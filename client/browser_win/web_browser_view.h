#pragma once
// The system's WebBrowser control hosted in place in a window. Needs OLE on the thread (OleSession).
#include <memory>

#include "client/browser_win/browser_view.h"

namespace pelmora::traydesk {

std::unique_ptr<BrowserView> CreateWebBrowserView(HWND parent);

}  // namespace pelmora::traydesk
