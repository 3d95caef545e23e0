#pragma once
// One screen capture as the editor object starts it: Capture shows the prompt and returns; the
// relay (the hidden form's 100 ms capture timer) reports the thread's capture status once it is
// "ok" (the selected region is on the clipboard as a bitmap), "cancel", or "error" (the user
// finished a selection that did not reach the clipboard; the thread's error text says why). A
// capture refused because another one runs reports "cancel" at once, from inside Capture, and
// leaves the running one alone.
//
// A plain class, not a COM class: pages start a capture through the editor object's Capture
// and read its result there; nothing outside the library creates a capture or receives its
// report, so the report is a callback rather than a connection-point event.
#include <functional>
#include <memory>
#include <string>

namespace pelmora {

class HiddenForm;

class ScreenCapture {
public:
    // Called once per capture with "ok", "cancel" or "error", never after the object is gone. The handler may
    // release the reporting object (but not from the refused report inside Capture, where the
    // caller still holds it).
    using Report = std::function<void(ScreenCapture& from, const std::wstring& status)>;

    explicit ScreenCapture(Report report);
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // Throws WinError (RPC_E_WRONG_THREAD) on a thread outside a single-threaded apartment: such a
    // thread need not run a message loop, and nothing of the capture would ever happen.
    void Capture();
    // True when Capture found another capture running and reported "cancel" at once.
    bool refused() const { return refused_; }
    // Ends this capture as a cancel while it runs: its prompt closes (a selection under way is
    // cancelled); the report follows as for the close box, unless the object is gone first.
    void Cancel();

private:
    Report report_;
    std::unique_ptr<HiddenForm> relay_;
    bool refused_ = false;
};

}  // namespace pelmora
