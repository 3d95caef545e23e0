#pragma once
// Test helper: a second thread that waits for a dialog by its title and answers it as a user
// would: by typing a file name and pressing the button, by cancelling, or as the test says.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace pelmora::testing {

class DialogDriver {
public:
    // What the driver does to the dialog, again and again until the dialog has closed: it may
    // still be filling its lists when it is found, so a lost message is simply sent again.
    using Answer = std::function<void(HWND dialog)>;

    // `fileName` empty: cancel. Otherwise the text typed into the file-name box, then OK.
    DialogDriver(std::wstring title, std::wstring fileName) : DialogDriver(std::move(title), TypeName(fileName)) {}
    DialogDriver(std::wstring title, Answer answer)
        : thread_([this, title = std::move(title), answer = std::move(answer)] { Run(title, answer); }) {}
    ~DialogDriver() { thread_.join(); }
    bool found() const { return found_; }

    // Answers that close a dialog with one of its buttons.
    static void PressOk(HWND dialog) {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    }
    static void PressCancel(HWND dialog) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

private:
    static Answer TypeName(const std::wstring& fileName) {
        if (fileName.empty()) return PressCancel;
        return [fileName](HWND dialog) {
            for (int id : {cmb13, edt1}) {
                if (HWND box = GetDlgItem(dialog, id))
                    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fileName.c_str()));
            }
            PressOk(dialog);
        };
    }

    void Run(const std::wstring& title, const Answer& answer) {
        HWND dialog = nullptr;
        for (int i = 0; i < 1000 && !dialog; ++i) {  // at most about 20 s
            dialog = FindWindowW(L"#32770", title.c_str());
            if (!dialog) Sleep(20);
        }
        if (!dialog) return;
        found_ = true;
        // The results of the messages need no check: a lost one is sent again.
        for (int attempt = 0; attempt < 50 && IsWindow(dialog); ++attempt) {
            Sleep(200);
            answer(dialog);
        }
    }

    std::atomic<bool> found_{false};
    std::thread thread_;
};

}  // namespace pelmora::testing
