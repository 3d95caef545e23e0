// traydesk: a web application in an embedded browser, living in the notification area.
#include <windows.h>

#include "client/browser_win/web_browser_view.h"
#include "client/shell_win/run_traydesk.h"
#include "common/win/com_owners.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const pelmora::OleSession ole;  // without OLE the browser fails, and says so when asked for
    return pelmora::traydesk::RunTraydesk(pelmora::traydesk::CreateWebBrowserView);
}
