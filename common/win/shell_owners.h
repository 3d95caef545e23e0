#pragma once
// Owners of what a program shows through the shell: its icon in the notification area.
#include <windows.h>
#include <shellapi.h>

namespace pelmora {

// An icon in the notification area, taken off again at the latest when the owner goes. The shell
// knows the icon by its window and id: those of the last Add are the ones Modify and Remove use.
class NotifyAreaIcon {
public:
    NotifyAreaIcon() = default;
    NotifyAreaIcon(const NotifyAreaIcon&) = delete;
    NotifyAreaIcon& operator=(const NotifyAreaIcon&) = delete;
    ~NotifyAreaIcon() { Remove(); }

    // Shows the icon `data` describes; false when the shell refused, and nothing is held then. An
    // icon held under another window or id is taken off first; the same one is added as it is,
    // which shows it again after the notification area was re-created without it.
    bool Add(const NOTIFYICONDATAW& data) {
        if (shown_ && (data.hWnd != window_ || data.uID != id_)) Remove();
        window_ = data.hWnd;
        id_ = data.uID;
        NOTIFYICONDATAW request = data;  // the shell takes a pointer to non-const data
        shown_ = Shell_NotifyIconW(NIM_ADD, &request) != FALSE;
        return shown_;
    }
    // Changes what `data` names (its uFlags) on the icon held; false when none is held or the shell
    // refused.
    bool Modify(const NOTIFYICONDATAW& data) {
        if (!shown_) return false;
        NOTIFYICONDATAW request = data;
        request.hWnd = window_;
        request.uID = id_;
        return Shell_NotifyIconW(NIM_MODIFY, &request) != FALSE;
    }
    void Remove() {
        if (!shown_) return;
        NOTIFYICONDATAW request = {};
        request.cbSize = sizeof request;
        request.hWnd = window_;
        request.uID = id_;
        Shell_NotifyIconW(NIM_DELETE, &request);  // fails only for an icon the shell no longer has
        shown_ = false;
    }
    bool shown() const { return shown_; }

private:
    HWND window_ = nullptr;
    UINT id_ = 0;
    bool shown_ = false;
};

}  // namespace pelmora
