#pragma once
// Test helper: a second thread that waits for a dialog by its title and answers it as a user
// would, by typing a file name and pressing the button, or by cancelling.
#include <windows.h>
#include <commdlg.h>
#include <dlgs.h>

#include <atomic>
#include <string>
#include <thread>

namespace pelmora::testing {

class DialogDriver {
public:
    // `fileName` empty: cancel. Otherwise the text typed into the file-name box, then OK.
    DialogDriver(std::wstring title, std::wstring fileName)
        : thread_([this, title = std::move(title), fileName = std::move(fileName)] { Run(title, fileName); }) {}
    ~DialogDriver() { thread_.join(); }
    bool found() const { return found_; }

private:
    void Run(const std::wstring& title, const std::wstring& fileName) {
        HWND dialog = nullptr;
        for (int i = 0; i < 1000 && !dialog; ++i) {  // at most about 20 s
            dialog = FindWindowW(L"#32770", title.c_str());
            if (!dialog) Sleep(20);
        }
        if (!dialog) return;
        found_ = true;
        // The dialog may still be filling its lists when it is found: answer it again until it
        // has closed. So the results of the messages below need no check: a lost one is sent again.
        for (int attempt = 0; attempt < 50 && IsWindow(dialog); ++attempt) {
            Sleep(200);
            if (fileName.empty()) {
                PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                continue;
            }
            for (int id : {cmb13, edt1}) {
                if (HWND box = GetDlgItem(dialog, id))
                    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fileName.c_str()));
            }
            PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        }
    }

    std::atomic<bool> found_{false};
    std::thread thread_;
};

}  // namespace pelmora::testing
