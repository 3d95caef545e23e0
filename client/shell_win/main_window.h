#pragma once
// The program's one window. In the entry mode it shows a box for the login address with its OK
// button; in the browser mode the web application fills it, maximised. Closing only hides it:
// the program lives on in the notification area, whose icon shows the window again (left click)
// or pops up the tray menu (right click), and only the menu's exit ends it.
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "client/browser_win/browser_view.h"
#include "client/shell/form_layout.h"
#include "client/shell/last_window_state.h"
#include "client/shell/window_rules.h"
#include "client/shell_win/login_store.h"
#include "client/shell_win/tray_icon.h"
#include "common/win/error_boundary.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"

namespace pelmora::traydesk {

class MainWindow {
public:
    MainWindow(LoginStore store, BrowserFactory browserFactory);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    ~MainWindow();

    // Creates the window and its icon in the notification area, then opens the login page or
    // shows the entry mode. Throws WinError when the window cannot be made.
    void Start();
    // Keyboard messages go to the entry mode's dialog keys (Tab, Enter) or to the browser first;
    // true when one of them used the message.
    bool PreTranslate(MSG& message);
    // The web application's answer when asked at the stored login address for the time it has
    // now. An address that the login page would refuse is not asked: the entry mode shows, with
    // the notice why, as when the page is opened, and nothing is answered. Throws WinError when
    // the request fails.
    std::optional<std::wstring> AskForNow();

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The program's way of telling of a failure in its window: a message box over it.
    struct FailureBox {
        static void Failure(HWND window, const CaughtFailure& failure);
    };
    using Windows = WindowClass<MainWindow, &MainWindow::HandleMessage, CallbackBoundary<FailureBox>>;

    void CreateWindowAndControls();
    HWND CreateControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                       const Placement& design, HFONT font);
    void CreateTrayMenu();

    void OpenLoginPage();
    void ShowLoginSetup(const std::optional<std::wstring>& entryText);
    void SubmitAddress();
    void ConfirmChangeAddress();
    void ShowEntryControls(bool visible);

    void OnTrayNotification(UINT mouseMessage);
    void ShowTrayMenu();
    void UpdateTrayMenu();
    void RunTrayCommand(TrayCommand command);
    void ShowInModeState();
    void BringForward();
    void Exit();

    WindowState CurrentState() const;
    void ResizeBrowser();
    void ShowNotice(Notice notice);
    void ReportFailure(const wchar_t* what, const CaughtFailure& failure);

    LoginStore store_;
    BrowserFactory browserFactory_;
    std::unique_ptr<BrowserView> browser_;
    TrayIcon tray_;
    ShellMode mode_ = ShellMode::kEntry;
    LastWindowState lastState_;
    int dpi_ = 96;
    UINT taskbarCreatedMessage_ = 0;
    UINT bringForwardMessage_ = 0;

    UniqueIcon bigIcon_;
    UniqueIcon smallIcon_;
    UniqueFont controlFont_;
    UniqueFont addressLabelFont_;
    UniqueMenu trayMenu_;
    // The controls belong to the window and go with it.
    HWND addressLabel_ = nullptr;
    HWND addressEdit_ = nullptr;
    HWND okButton_ = nullptr;
    HWND exampleLabel_ = nullptr;

    HWND handle_ = nullptr;  // valid from WM_NCCREATE to WM_NCDESTROY
    UniqueWindow window_;    // last: the window goes first, while everything it uses is still here
};

}  // namespace pelmora::traydesk
