#include "client/shell_win/main_window.h"

#include <cwchar>

#include "client/login/login_url.h"
#include "client/machine_code/machine_code.h"
#include "client/machine_code_win/mac_address.h"
#include "client/shell/shell_contract.h"
#include "client/shell/shell_texts.h"
#include "client/shell_win/now_request.h"
#include "client/shell_win/resource_ids.h"
#include "common/win/module.h"
#include "common/win/win_error.h"

// ShowWindow answers whether the window was visible before, not whether it worked, and messages
// sent to the window's own controls answer values, not failures: neither has a result to check.

namespace pelmora::traydesk {
namespace {

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A message box over `owner` with what failed and the failure's description.
void ShowFailure(HWND owner, const wchar_t* what, const CaughtFailure& failure) {
    MessageBoxW(owner, (what + failure.description).c_str(), kApplicationTitle, MB_OK | MB_ICONERROR);
}

UniqueIcon LoadProgramIcon(int metricX, int metricY) {
    return UniqueIcon(static_cast<HICON>(LoadImageW(ThisModule(), MAKEINTRESOURCEW(TRAYDESK_ICON), IMAGE_ICON,
                                                    GetSystemMetrics(metricX), GetSystemMetrics(metricY), 0)));
}

}  // namespace

MainWindow::MainWindow(LoginStore store, BrowserFactory browserFactory)
    : store_(std::move(store)), browserFactory_(std::move(browserFactory)) {}

MainWindow::~MainWindow() {
    // The browser lets go of its window and the icon leaves the notification area before the
    // window itself goes.
    browser_.reset();
    tray_.Remove();
    window_.reset();
}

void MainWindow::Start() {
    CreateWindowAndControls();
    lastState_.AtLoad(CurrentState());
    CreateTrayMenu();
    // No icon, or an icon without its tip: the window still works, as it does without a shell.
    if (tray_.Add(handle_, smallIcon_.get())) tray_.SetTip(kTrayTip);
    OpenLoginPage();
}

bool MainWindow::PreTranslate(MSG& message) {
    if (!handle_) return false;
    if (mode_ == ShellMode::kBrowser) return browser_ && browser_->TranslateKeyboard(message);
    return IsDialogMessageW(handle_, &message) != FALSE;
}

void MainWindow::FailureBox::Failure(HWND window, const CaughtFailure& failure) {
    ShowFailure(window, kFailureText, failure);
}

LRESULT MainWindow::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) handle_ = window;
    if (message == WM_NCDESTROY) {
        handle_ = nullptr;
        window_.release();  // already going: nothing left to destroy
        return DefWindowProcW(window, message, wParam, lParam);
    }
    if (message == kTrayCallbackMessage) {
        OnTrayNotification(LOWORD(lParam));
        return 0;
    }
    if (message == taskbarCreatedMessage_ && message != 0) {
        tray_.Restore();  // a new shell: the icon must be added again
        return 0;
    }
    if (message == bringForwardMessage_ && message != 0) {
        BringForward();
        return 0;
    }
    switch (message) {
        case WM_CLOSE:
            ShowWindow(handle_, SW_HIDE);  // only the tray menu's exit ends the program
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_ENDSESSION:
            if (wParam) tray_.Remove();
            return 0;
        case WM_SIZE:
            lastState_.AtResize(CurrentState());
            if (wParam != SIZE_MINIMIZED) ResizeBrowser();
            return 0;
        case WM_SETFOCUS:
            if (mode_ == ShellMode::kEntry && addressEdit_) SetFocus(addressEdit_);
            return 0;
        case WM_INITMENUPOPUP:
            if (reinterpret_cast<HMENU>(wParam) == trayMenu_.get()) UpdateTrayMenu();
            return 0;
        case WM_COMMAND:
            if (LOWORD(wParam) == kOkButtonId && HIWORD(wParam) == BN_CLICKED) {
                if (mode_ == ShellMode::kEntry) SubmitAddress();
                return 0;
            }
            if (HIWORD(wParam) == 0 && lParam == 0) {  // a menu item
                RunTrayCommand(static_cast<TrayCommand>(LOWORD(wParam)));
                return 0;
            }
            break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

void MainWindow::CreateWindowAndControls() {
    {
        WindowDc screen(nullptr);
        if (screen) dpi_ = GetDeviceCaps(screen.get(), LOGPIXELSY);
    }
    bigIcon_ = LoadProgramIcon(SM_CXICON, SM_CYICON);
    smallIcon_ = LoadProgramIcon(SM_CXSMICON, SM_CYSMICON);
    ThrowLastErrorIf(!bigIcon_ || !smallIcon_, L"Load the program's icon");

    WindowClassLook look;
    look.icon = bigIcon_.get();
    look.smallIcon = smallIcon_.get();
    look.cursor = LoadCursorW(nullptr, IDC_ARROW);
    look.background = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    ThrowLastErrorIf(!Windows::Register(kMainWindowClass, look), L"RegisterClassEx");

    taskbarCreatedMessage_ = RegisterWindowMessageW(L"TaskbarCreated");  // 0: no re-adding, nothing worse
    bringForwardMessage_ = RegisterWindowMessageW(kBringForwardMessage);

    // The design gives the client area; the frame around it is the system's.
    const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
    const Placement form = ToPixels(kFormDesign, dpi_);
    RECT outer = {0, 0, form.width, form.height};
    ThrowLastErrorIf(!AdjustWindowRectEx(&outer, style, FALSE, 0), L"AdjustWindowRectEx");
    window_.reset(Windows::Create(0, kMainWindowClass, kWindowCaption, style, form.left, form.top,
                                  outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, this));
    ThrowLastErrorIf(!window_, L"CreateWindowEx");

    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        controlFont_.reset(CreateFontIndirectW(&metrics.lfMessageFont));
    // Without the message font the controls keep the system font: plainer, still readable.
    const HFONT controlFont = controlFont_ ? controlFont_.get() : nullptr;
    LOGFONTW labelFont = {};
    labelFont.lfHeight = -FontPixelHeight(kAddressLabelFontCentipoints, dpi_);
    labelFont.lfWeight = FW_BOLD;
    labelFont.lfCharSet = GB2312_CHARSET;
    wcsncpy(labelFont.lfFaceName, kAddressLabelFont, LF_FACESIZE - 1);
    addressLabelFont_.reset(CreateFontIndirectW(&labelFont));

    addressLabel_ = CreateControl(0, L"STATIC", kAddressLabelText, SS_LEFT, kAddressLabelId, kAddressLabelDesign,
                                  addressLabelFont_ ? addressLabelFont_.get() : controlFont);
    addressEdit_ = CreateControl(WS_EX_CLIENTEDGE, L"EDIT", kInitialAddressText, WS_TABSTOP | ES_AUTOHSCROLL,
                                 kAddressEditId, kAddressEditDesign, controlFont);
    SendMessageW(addressEdit_, EM_SETLIMITTEXT, kMaxLoginAddressLength, 0);
    okButton_ = CreateControl(0, L"BUTTON", kOkButtonText, WS_TABSTOP | BS_DEFPUSHBUTTON, kOkButtonId, kOkButtonDesign,
                              controlFont);
    exampleLabel_ =
        CreateControl(0, L"STATIC", kExampleLabelText, SS_LEFT, kExampleLabelId, kExampleLabelDesign, controlFont);
}

HWND MainWindow::CreateControl(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style, int id,
                               const Placement& design, HFONT font) {
    const Placement place = ToPixels(design, dpi_);
    HWND control = CreateWindowExW(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, place.left, place.top,
                                   place.width, place.height, handle_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ThisModule(), nullptr);
    ThrowLastErrorIf(!control, L"Create a control");
    if (font) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

void MainWindow::CreateTrayMenu() {
    trayMenu_.reset(CreatePopupMenu());
    ThrowLastErrorIf(!trayMenu_, L"CreatePopupMenu");
    for (const TrayMenuItem& item : kTrayMenu) {
        const BOOL added =
            item.caption ? AppendMenuW(trayMenu_.get(), MF_STRING, static_cast<UINT_PTR>(item.command), item.caption)
                         : AppendMenuW(trayMenu_.get(), MF_SEPARATOR, 0, nullptr);
        ThrowLastErrorIf(!added, L"AppendMenu");
    }
}

void MainWindow::OpenLoginPage() {
    const OpenPlan plan = PlanOpen(store_.Read());
    if (!plan.open) {
        ShowLoginSetup(plan.entryText);
        ShowNotice(plan.notice);
        return;
    }
    // Computed anew on every opening.
    const std::wstring url = BuildLoginUrl(plan.address, LoginCodeOf(MakeMachineCode(GetMacAddress())));
    const auto failure = CatchFailure([&] {
        if (!browser_) browser_ = browserFactory_(handle_);
        browser_->Navigate(url);
    });
    if (failure) {
        ShowLoginSetup(plan.address);
        ReportFailure(kBrowserFailedText, *failure);
        return;
    }
    mode_ = ShellMode::kBrowser;
    ShowEntryControls(false);
    browser_->Show(true);
    ShowWindow(handle_, SW_SHOWMAXIMIZED);  // answers whether it was visible before
    ResizeBrowser();
}

void MainWindow::ShowLoginSetup(const std::optional<std::wstring>& entryText) {
    mode_ = ShellMode::kEntry;
    ShowWindow(handle_, SW_SHOWNORMAL);
    const Placement form = ToPixels(kFormDesign, dpi_);
    RECT outer = {0, 0, form.width, form.height};
    ThrowLastErrorIf(!AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FALSE, 0),
                     L"AdjustWindowRectEx");
    ThrowLastErrorIf(!SetWindowPos(handle_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                                   SWP_NOMOVE | SWP_NOZORDER),
                     L"SetWindowPos");
    if (browser_) browser_->Show(false);
    ShowEntryControls(true);
    if (entryText) ThrowLastErrorIf(!SetWindowTextW(addressEdit_, entryText->c_str()), L"SetWindowText");
    SetFocus(addressEdit_);
    const EntrySelection selection = EntrySelectionFor(WindowText(addressEdit_));
    SendMessageW(addressEdit_, EM_SETSEL, selection.start, static_cast<LPARAM>(selection.end));
}

// The example goes with the others: the browser is to cover it, and a sibling drawn over the
// browser would show through.
void MainWindow::ShowEntryControls(bool visible) {
    for (HWND control : {addressLabel_, addressEdit_, okButton_, exampleLabel_})
        ShowWindow(control, visible ? SW_SHOW : SW_HIDE);
}

void MainWindow::SubmitAddress() {
    const std::wstring typed = WindowText(addressEdit_);
    const SubmitPlan plan = PlanSubmit(typed);
    if (!plan.save) {
        ShowNotice(plan.notice);
        return;
    }
    if (const auto failure = CatchFailure([&] { store_.Save(typed); })) {
        ReportFailure(kSaveFailedText, *failure);
        return;
    }
    OpenLoginPage();
}

std::optional<std::wstring> MainWindow::AskForNow() {
    NowAnswer answer = AskLoginServerForNow(store_);
    if (!answer.plan.open) {
        ShowLoginSetup(answer.plan.entryText);
        ShowNotice(answer.plan.notice);
        return std::nullopt;
    }
    return std::move(answer.text);
}

void MainWindow::ConfirmChangeAddress() {
    if (MessageBoxW(handle_, kConfirmChangeText, kConfirmCaption, MB_OKCANCEL | MB_ICONQUESTION) == IDOK)
        ShowLoginSetup(EntryTextFor(store_.Read()));
}

void MainWindow::OnTrayNotification(UINT mouseMessage) {
    if (mouseMessage == WM_LBUTTONUP && !IsWindowVisible(handle_)) {
        ShowInModeState();
        SetForegroundWindow(handle_);  // refused only when another program holds the front
    } else if (mouseMessage == WM_RBUTTONUP) {
        ShowTrayMenu();
    }
}

void MainWindow::ShowTrayMenu() {
    POINT cursor = {};
    GetCursorPos(&cursor);  // without it the menu opens at the screen's corner
    // In front, so that the menu closes when the user clicks elsewhere; the message after it lets
    // the menu's loop end properly.
    // A menu that cannot show leaves nothing to undo.
    SetForegroundWindow(handle_);
    TrackPopupMenuEx(trayMenu_.get(), TPM_RIGHTBUTTON, cursor.x, cursor.y, handle_, nullptr);
    PostMessageW(handle_, WM_NULL, 0, 0);
}

void MainWindow::UpdateTrayMenu() {
    const WindowState state = CurrentState();
    for (const TrayMenuItem& item : kTrayMenu) {
        if (item.command == TrayCommand::kNone) continue;
        const UINT enable = IsTrayCommandEnabled(item.command, state) ? MF_ENABLED : MF_GRAYED;
        // Answers the item's previous state; every item exists, the menu was built from the same table.
        EnableMenuItem(trayMenu_.get(), static_cast<UINT>(item.command), MF_BYCOMMAND | enable);
    }
}

void MainWindow::RunTrayCommand(TrayCommand command) {
    switch (command) {
        case TrayCommand::kRestore:
            SendMessageW(handle_, WM_SYSCOMMAND, SC_RESTORE, 0);
            break;
        case TrayCommand::kMove:
            SendMessageW(handle_, WM_SYSCOMMAND, SC_MOVE, 0);
            break;
        case TrayCommand::kSize:
            SendMessageW(handle_, WM_SYSCOMMAND, SC_SIZE, 0);
            break;
        case TrayCommand::kMinimise:
            ShowWindow(handle_, SW_MINIMIZE);
            break;
        case TrayCommand::kMaximise:
            ShowWindow(handle_, SW_MAXIMIZE);
            break;
        case TrayCommand::kChangeAddress:
            ConfirmChangeAddress();
            break;
        case TrayCommand::kExit:
            Exit();
            break;
        case TrayCommand::kNone:
            break;
    }
}

void MainWindow::ShowInModeState() {
    ShowWindow(handle_, ShownStateFor(mode_) == WindowState::kMaximised ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
}

void MainWindow::BringForward() {
    if (!IsWindowVisible(handle_)) {
        ShowInModeState();
    } else if (IsIconic(handle_)) {
        ShowWindow(handle_, SW_RESTORE);
    }
    SetForegroundWindow(handle_);  // refused only when another program holds the front
}

void MainWindow::Exit() {
    tray_.Remove();
    browser_.reset();
    window_.reset();  // WM_DESTROY ends the message loop
}

WindowState MainWindow::CurrentState() const {
    if (IsIconic(handle_)) return WindowState::kMinimised;
    return IsZoomed(handle_) ? WindowState::kMaximised : WindowState::kNormal;
}

void MainWindow::ResizeBrowser() {
    if (!browser_) return;
    RECT client = {};
    ThrowLastErrorIf(!GetClientRect(handle_, &client), L"GetClientRect");
    browser_->Resize(client);
}

// A message box that cannot show has no one left to tell; its answer matters only for questions.
void MainWindow::ShowNotice(Notice notice) {
    const MessageText message = NoticeMessage(notice);
    if (message.text) MessageBoxW(handle_, message.text, message.caption, MB_OK);
}

void MainWindow::ReportFailure(const wchar_t* what, const CaughtFailure& failure) {
    ShowFailure(handle_, what, failure);
}

}  // namespace pelmora::traydesk
