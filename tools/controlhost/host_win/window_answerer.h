#pragma once
// A second thread that answers the modal windows of the container's thread as a user would: the
// open dialog gets the next queued file name typed and OK pressed, a message box the next queued
// button. Modal windows run their own loop inside the control's call, so nothing on the
// container's thread could answer them.
#include <windows.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelmora {

class WindowAnswerer {
public:
    explicit WindowAnswerer(DWORD uiThread);
    WindowAnswerer(const WindowAnswerer&) = delete;
    WindowAnswerer& operator=(const WindowAnswerer&) = delete;
    ~WindowAnswerer();

    void QueueFileName(std::wstring path);
    void QueueAnswer(int button);  // IDYES, IDNO or IDOK
    // Message boxes that came with no answer queued: closed after a while, and named here.
    std::vector<std::wstring> Unexpected() const;

private:
    void Run();
    void Answer(HWND dialog);

    const DWORD uiThread_;
    mutable std::mutex mutex_;
    std::deque<std::wstring> fileNames_;
    std::deque<int> answers_;
    std::vector<std::wstring> unexpected_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace pelmora
