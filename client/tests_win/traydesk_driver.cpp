/*
 * Drives the built program from outside, as a separate process. A test makes a TestFolder, copies
 * the program into it, starts it with RunningProgram and then finds its windows by process ID and
 * class name. Input is posted as window messages, and results are read from window texts, the
 * screen and the files in the folder, among them the navigations.txt that the recording build
 * writes beside itself. As the program runs at its own pace, windows are waited for and not
 * expected at once.
 */
#include "client/tests_win/traydesk_driver.h"

#include <shellapi.h>

#include <algorithm>

#include "client/shell/shell_contract.h"
#include "client/shell/window_rules.h"
#include "common/win/gdiplus_owners.h"
#include "common/win/win_text.h"
#include "tests/support/wine_path.h"

namespace pelmora::traydesk::testing {
namespace {

using pelmora::testing::WinePath;

// Passed to CollectWindow through the LPARAM of EnumWindows: what to look for, and the matches so
// far.
struct WindowSearch {
    DWORD processId;
    const wchar_t* className;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    if (owner == search->processId && wcscmp(name, search->className) == 0) search->found.push_back(window);
    return TRUE;
}

// Joins the texts of the static controls, which hold a message box's words. Buttons are of another
// class and stay out; a static control without text, such as one for an icon, adds nothing.
BOOL CALLBACK CollectChildTexts(HWND window, LPARAM parameter) {
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (_wcsicmp(name, L"Static") == 0) {
        const std::wstring text = TextOf(window);
        if (!text.empty()) *reinterpret_cast<std::wstring*>(parameter) += text;
    }
    return TRUE;
}

}  // namespace

TestFolder::TestFolder(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    path_ = std::wstring(temp) + L"traydesk 客户端 " + name + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(GetTickCount64());
    CreateDirectoryW(path_.c_str(), nullptr);
}

TestFolder::~TestFolder() {
    // Clears one level: files are deleted, subfolders go if they are empty. The check for a
    // leading dot skips the entries "." and "..", which stand for this folder and its parent.
    WIN32_FIND_DATAW found;
    UniqueFind search(FindFirstFileW((path_ + L"\\*").c_str(), &found));
    if (search) {
        do {
            const std::wstring path = Path(found.cFileName);
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (found.cFileName[0] != L'.') RemoveDirectoryW(path.c_str());
            } else {
                DeleteFileW(path.c_str());
            }
        } while (FindNextFileW(search.get(), &found));
    }
    RemoveDirectoryW(path_.c_str());
}

void TestFolder::WriteBytes(const std::wstring& file, const std::string& bytes) const {
    UniqueFile out(CreateFileW(Path(file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    DWORD written = 0;
    if (out) WriteFile(out.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::string TestFolder::ReadBytes(const std::wstring& file) const {
    // Sharing for writing lets this open a file that the running program still has open for
    // writing.
    UniqueFile in(CreateFileW(Path(file).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr));
    std::string bytes;
    if (!in) return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(in.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

bool TestFolder::Exists(const std::wstring& file) const {
    return GetFileAttributesW(Path(file).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::wstring TestFolder::CopyProgram(const char* unixPath) const {
    const std::wstring target = Path(L"traydesk.exe");
    CopyFileW(WinePath(unixPath).c_str(), target.c_str(), FALSE);
    return target;
}

std::vector<std::wstring> TestFolder::Navigations() const {
    const std::wstring text = Utf8ToWide(ReadBytes(L"navigations.txt"));
    std::vector<std::wstring> lines;
    // Takes only lines that end in a line feed, so one still being written is left out: "a\nb"
    // gives just "a".
    for (std::size_t start = 0, end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

RunningProgram::RunningProgram(const std::wstring& exePath) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    // CreateProcessW may write into the command line, so it needs a buffer of its own. The quotes
    // hold the path together, since a TestFolder's name contains spaces.
    std::wstring commandLine = L"\"" + exePath + L"\"";
    if (CreateProcessW(exePath.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &started)) {
        process_.reset(started.hProcess);
        UniqueKernelHandle thread(started.hThread);
        id_ = started.dwProcessId;
    }
}

RunningProgram::~RunningProgram() {
    // Asks first and forces later: the tray menu's exit command, up to 10 seconds to finish, then
    // termination with code 99. The last wait lets the process end before its folder is cleared,
    // as a running program's file cannot be deleted.
    if (!process_ || WaitForExit(0)) return;
    for (HWND window : TopWindowsOf(id_, kMainWindowClass))
        PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(TrayCommand::kExit), 0);
    if (!WaitForExit(10000)) TerminateProcess(process_.get(), 99);
    WaitForExit(10000);
}

HWND RunningProgram::MainWindow() const {
    HWND window = nullptr;
    WaitFor([&] {
        const auto windows = TopWindowsOf(id_, kMainWindowClass);
        window = windows.empty() ? nullptr : windows.front();
        return window != nullptr;
    });
    return window;
}

std::optional<DWORD> RunningProgram::WaitForExit(DWORD timeoutMs) const {
    // No value means not started or still running. An exit code of 0 is a value too, so callers
    // must test the optional and not the number.
    if (!process_ || WaitForSingleObject(process_.get(), timeoutMs) != WAIT_OBJECT_0) return std::nullopt;
    DWORD code = 0;
    GetExitCodeProcess(process_.get(), &code);
    return code;
}

std::vector<HWND> TopWindowsOf(DWORD processId, const wchar_t* className) {
    WindowSearch search{processId, className, {}};
    EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring TextOf(HWND window) {
    wchar_t text[4096] = {};
    DWORD_PTR length = 0;
    // GetWindowText does not fetch the text of a control in another process, so the message is
    // sent directly. The timeout keeps a hung program from blocking the test; the marker then
    // tells no answer from an empty text.
    if (!SendMessageTimeoutW(window, WM_GETTEXT, std::size(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                             kPatience, &length))
        return L"<no answer>";
    return std::wstring(text, length);
}

HWND Control(HWND mainWindow, int id) { return GetDlgItem(mainWindow, id); }

std::optional<MessageBoxSeen> WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    MessageBoxSeen box;
    const bool shown = WaitFor(
        [&] {
            // "#32770" is the system's class for dialogs, message boxes included. Invisible ones
            // are passed over because a box may exist before it is shown.
            for (HWND window : TopWindowsOf(processId, L"#32770")) {
                if (!IsWindowVisible(window)) continue;
                box.window = window;
                return true;
            }
            return false;
        },
        timeoutMs);
    if (!shown) return std::nullopt;
    box.caption = TextOf(box.window);
    EnumChildWindows(box.window, &CollectChildTexts, reinterpret_cast<LPARAM>(&box.text));
    return box;
}

bool Answer(const MessageBoxSeen& box, int buttonId) {
    // The same message a click on the button sends: the ID in the low word, BN_CLICKED in the high
    // word. It is posted, so this call does not wait inside the box's own handling; the box counts
    // as answered once its window is gone.
    PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(buttonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.window, buttonId)));
    return WaitFor([&] { return !IsWindow(box.window); });
}

bool TrayIconShown(HWND window) {
    NOTIFYICONDATAW data = {};
    data.cbSize = sizeof data;
    data.hWnd = window;
    // Window and ID together name the icon, so this has to match the ID that TrayIcon::Add uses.
    data.uID = 0;
    data.uFlags = 0;  // changes nothing: the shell answers whether it has the icon
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

COLORREF ScreenPixel(int x, int y) {
    // A null window stands for the whole screen.
    WindowDc screen(nullptr);
    return screen ? GetPixel(screen.get(), x, y) : CLR_INVALID;
}

std::wstring SaveScreenshot(const std::wstring& name) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    if (!memory || !bitmap) return L"";
    {
        // The inner block takes the bitmap out of the memory DC again before GDI+ reads it, which
        // must not happen while it is selected.
        SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), 0, 0, SRCCOPY);
    }
    // Declared before the image so that it is destroyed after it: GDI+ objects have to be released
    // while the session is still running.
    GdiplusSession gdiplus;
    UniqueGpImage image;
    Gdiplus::GpBitmap* made = nullptr;
    if (!gdiplus || GP::GdipCreateBitmapFromHBITMAP(bitmap.get(), nullptr, &made) != Gdiplus::Ok) return L"";
    image.reset(made);
    // The class ID of GDI+'s built-in PNG encoder; the file's extension does not choose the
    // format.
    const CLSID pngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    CreateDirectoryW(WinePath(PELMORA_SCREENSHOT_DIR).c_str(), nullptr);
    const std::wstring path = WinePath(PELMORA_SCREENSHOT_DIR) + L"\\" + name + L".png";
    if (GP::GdipSaveImageToFile(image.get(), path.c_str(), &pngEncoder, nullptr) != Gdiplus::Ok) return L"";
    return path;
}

}  // namespace pelmora::traydesk::testing
