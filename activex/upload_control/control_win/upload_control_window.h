#pragma once
// The upload control's window: the seven buttons, the file list with its six columns and
// progress images, the total label and bar, laid out for the window's size. It shows what the
// control holds and hands the user's clicks to it; it holds no state of its own but handles.
#include <windows.h>

#include <memory>

#include "activex/upload_control/control_win/upload_control_object.h"
#include "common/win/owners.h"
#include "common/win/window_class.h"

namespace pelmora {

class UploadControlWindow final : public UploadControlFace {
public:
    // A child window of `parent` at `position`, showing `control` (which must outlive it) and
    // attached to it as its face until destroyed. Throws WinError when a window cannot be made.
    UploadControlWindow(UploadControlObject& control, HWND parent, const RECT& position);
    ~UploadControlWindow() override;
    UploadControlWindow(const UploadControlWindow&) = delete;
    UploadControlWindow& operator=(const UploadControlWindow&) = delete;

    HWND Window() const override { return window_.get(); }
    // The child windows, for hosts and tests.
    enum Child { kBrowse = 101, kRemove, kEmpty, kUp, kDown, kUpload, kCancel, kList, kLabel, kBar };
    HWND ChildWindow(Child child) const { return GetDlgItem(window_.get(), child); }

    // UploadControlFace
    void ShowList() override;
    void ApplyLanguage() override;
    void ShowMultiFileButtons(bool shown) override;
    void ShowIdleTotal(const BlockUploadTotals& totals) override;

    // BlockUploadView
    void ShowTotal(const BlockUploadTotals& totals) override;
    void RepaintRow(int32_t row) override;
    void SetControlsEnabled(bool enabled) override;
    bool AskRetry(int32_t errorCount) override;

private:
    LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    using Windows = WindowClass<UploadControlWindow, &UploadControlWindow::HandleMessage, GuardedCallbackBoundary>;
    void MakeChildren();
    void LayOut();
    void UpdateButtons();
    void ShowTotalText(const BlockUploadTotals& totals, bool withIndex);
    void SetRowCells(int32_t row, bool inserted);
    void OnCommand(int id);

    UploadControlObject& control_;
    UniqueImageList images_;  // the list view shares them (LVS_SHAREIMAGELISTS)
    UniqueBrush background_;
    UniqueWindow window_;
};

}  // namespace pelmora
