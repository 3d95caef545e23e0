#pragma once
// The whole program: one instance per session, the main window, the message loop.
#include "client/browser_win/browser_view.h"

namespace pelmora::traydesk {

// Runs traydesk with the browser that `browserFactory` makes; answers the exit code. A second
// start brings the running instance forward and ends at once. Needs OLE on the thread when the
// browser does.
int RunTraydesk(const BrowserFactory& browserFactory);

}  // namespace pelmora::traydesk
