/*
 * Runs the program inside one CatchFailure: a failure it catches, from start-up or from the
 * message loop, ends in a message box and exit code 1. A later instance leaves before any window
 * is made, with code 0.
 */
#include "client/shell_win/run_traydesk.h"

#include <windows.h>

#include <string>

#include "client/shell/shell_texts.h"
#include "client/shell_win/login_store.h"
#include "client/shell_win/main_window.h"
#include "client/shell_win/single_instance.h"
#include "common/win/error_boundary.h"
#include "common/win/win_error.h"

namespace pelmora::traydesk {

int RunTraydesk(const BrowserFactory& browserFactory) {
    int exitCode = 0;
    const auto failure = CatchFailure([&] {
        // Declared before the window and so destroyed after it: the marker stays held until the
        // window is gone.
        const SingleInstance instance;
        if (!instance.first()) {
            // The first may still be starting: its window gets a few seconds to appear.
            if (!BringRunningInstanceForward(5000)) MessageBoxW(nullptr, kAlreadyRunningText, kApplicationTitle, MB_OK);
            return;
        }
        MainWindow window(LoginStore(ConfigPathBesideProgram()), browserFactory);
        window.Start();
        MSG message = {};
        for (;;) {
            const BOOL got = GetMessageW(&message, nullptr, 0, 0);
            if (got == 0) break;
            // An error is -1, which a plain truth test would take for a message.
            ThrowLastErrorIf(got == -1, L"GetMessage");
            if (window.PreTranslate(message)) continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        // The loop ended on WM_QUIT, whose wParam is PostQuitMessage's argument.
        exitCode = static_cast<int>(message.wParam);
    });
    if (!failure) return exitCode;
    MessageBoxW(nullptr, (kFailureText + failure->description).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
    return 1;
}

}  // namespace pelmora::traydesk
