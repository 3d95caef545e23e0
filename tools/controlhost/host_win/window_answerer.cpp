#include "tools/controlhost/host_win/window_answerer.h"

#include <dlgs.h>

namespace pelmora {
namespace {

constexpr int kPollMilliseconds = 50;
// A box nobody expected stays this long (for a screenshot or a look) before it is closed.
constexpr int kUnexpectedWaitPolls = 100;

HWND FindModal(DWORD thread) {
    HWND found = nullptr;
    EnumThreadWindows(
        thread,
        [](HWND window, LPARAM data) -> BOOL {
            wchar_t name[16] = {};
            // A window whose class cannot be read is not the dialog class: no check needed.
            GetClassNameW(window, name, 16);
            if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                *reinterpret_cast<HWND*>(data) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

std::wstring TextOfChild(HWND dialog, int id) {
    wchar_t text[512] = {};
    if (HWND child = GetDlgItem(dialog, id)) GetWindowTextW(child, text, 512);
    return text;
}

}  // namespace

WindowAnswerer::WindowAnswerer(DWORD uiThread) : uiThread_(uiThread), thread_([this] { Run(); }) {}

WindowAnswerer::~WindowAnswerer() {
    stop_ = true;
    thread_.join();
}

void WindowAnswerer::QueueFileName(std::wstring path) {
    const std::lock_guard<std::mutex> lock(mutex_);
    fileNames_.push_back(std::move(path));
}

void WindowAnswerer::QueueAnswer(int button) {
    const std::lock_guard<std::mutex> lock(mutex_);
    answers_.push_back(button);
}

std::vector<std::wstring> WindowAnswerer::Unexpected() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return unexpected_;
}

void WindowAnswerer::Run() {
    while (!stop_) {
        if (HWND dialog = FindModal(uiThread_)) Answer(dialog);
        Sleep(kPollMilliseconds);
    }
}

void WindowAnswerer::Answer(HWND dialog) {
    const bool fileDialog = GetDlgItem(dialog, edt1) || GetDlgItem(dialog, cmb13);
    std::wstring fileName;
    int button = 0;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (fileDialog && !fileNames_.empty()) {
            fileName = std::move(fileNames_.front());
            fileNames_.pop_front();
        } else if (!fileDialog && !answers_.empty()) {
            button = answers_.front();
            answers_.pop_front();
        }
    }
    if (fileDialog && fileName.empty()) button = IDCANCEL;
    if (!fileDialog && button == 0) {
        // The box's text is the static with the id 0xFFFF.
        const std::wstring text = TextOfChild(dialog, 0xFFFF);
        for (int i = 0; i < kUnexpectedWaitPolls && IsWindow(dialog) && !stop_; ++i) Sleep(kPollMilliseconds);
        const std::lock_guard<std::mutex> lock(mutex_);
        unexpected_.push_back(text);
        button = GetDlgItem(dialog, IDNO) ? IDNO : IDOK;
    }
    // The dialog may not take input yet when found (a file dialog fills its lists first): the
    // answer is posted again until it has gone, so the results of the messages need no check.
    for (int attempt = 0; attempt < 100 && IsWindow(dialog); ++attempt) {
        if (!fileName.empty()) {
            for (const int id : {cmb13, edt1}) {
                if (HWND box = GetDlgItem(dialog, id))
                    SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fileName.c_str()));
            }
            button = IDOK;
        }
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
        Sleep(fileName.empty() ? kPollMilliseconds : 4 * kPollMilliseconds);
    }
}

}  // namespace pelmora
