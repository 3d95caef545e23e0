// traydesk's test build: the same program with a browser that records the addresses it is told
// to open in "navigations.txt" beside the program (the real control loads nothing under Wine).
#include <windows.h>

#include <string>

#include "client/shell_win/login_store.h"
#include "client/shell_win/run_traydesk.h"
#include "client/tests_win/recording_browser_view.h"
#include "common/win/error_boundary.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    using namespace pelmora::traydesk;
    std::wstring record;
    if (pelmora::CatchFailure([&] {
            const std::wstring config = ConfigPathBesideProgram();
            record = config.substr(0, config.rfind(L'\\')) + L"\\navigations.txt";
        }))
        return 2;
    return RunTraydesk([&record](HWND parent) { return CreateRecordingBrowserView(parent, record); });
}
