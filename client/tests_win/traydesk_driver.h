#pragma once
// Driving traydesk from a test under Wine: each test gets its own folder with its own copy of the
// program and its config.ini, starts the program, finds its windows, posts what a user or the
// shell would send, and waits for what must follow with a bounded poll.
#include <windows.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "common/win/owners.h"

namespace pelmora::traydesk::testing {

// How long any awaited condition may take before the test fails.
inline constexpr DWORD kPatience = 20000;

// Polls `condition` every 20 ms until it holds or `timeoutMs` passed; answers the last result.
template <typename Condition>
bool WaitFor(Condition condition, DWORD timeoutMs = kPatience) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        if (condition()) return true;
        if (GetTickCount64() >= deadline) return condition();
        Sleep(20);
    }
}

// A folder of the test's own under the temporary folder, with non-ASCII letters in its name so
// that every path goes through wide calls; removed with its files at the end.
class TestFolder {
public:
    explicit TestFolder(const std::wstring& name);
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder();

    std::wstring Path(const std::wstring& file) const { return path_ + L"\\" + file; }
    void WriteBytes(const std::wstring& file, const std::string& bytes) const;
    std::string ReadBytes(const std::wstring& file) const;
    bool Exists(const std::wstring& file) const;
    // Copies a program of the build tree (a Unix path) into the folder as traydesk.exe.
    std::wstring CopyProgram(const char* unixPath) const;
    // The addresses the recording browser was told to open, in order.
    std::vector<std::wstring> Navigations() const;

private:
    std::wstring path_;
};

// A traydesk process started by the test; at the end it is asked to exit, and ended by its id if
// it does not.
class RunningProgram {
public:
    explicit RunningProgram(const std::wstring& exePath);
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram();

    DWORD id() const { return id_; }
    // The program's main window, waited for; null when none appeared.
    HWND MainWindow() const;
    // Waits for the process to end; answers its exit code, or nullopt when it is still running.
    std::optional<DWORD> WaitForExit(DWORD timeoutMs = kPatience) const;

private:
    UniqueKernelHandle process_;
    DWORD id_ = 0;
};

// The top-level windows of a process with the given class, visible or not.
std::vector<HWND> TopWindowsOf(DWORD processId, const wchar_t* className);
// A child window's text, read across processes.
std::wstring TextOf(HWND window);
HWND Control(HWND mainWindow, int id);

struct MessageBoxSeen {
    HWND window = nullptr;
    std::wstring caption;
    std::wstring text;
};
// The message box a process shows, waited for.
std::optional<MessageBoxSeen> WaitForMessageBox(DWORD processId, DWORD timeoutMs = kPatience);
// Presses a message box's button (IDOK, IDCANCEL) and waits for the box to go.
bool Answer(const MessageBoxSeen& box, int buttonId);

// Whether the notification area has an icon of `window` (asked the shell, which answers for any
// process's icon).
bool TrayIconShown(HWND window);

// The colour of a screen pixel, or CLR_INVALID.
COLORREF ScreenPixel(int x, int y);
// Saves the whole screen as a PNG file into the build tree's screenshot folder; answers its path.
std::wstring SaveScreenshot(const std::wstring& name);

}  // namespace pelmora::traydesk::testing
