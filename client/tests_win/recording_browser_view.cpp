/*
 * Implements BrowserView with a child window that loads nothing. Navigate first appends the
 * address to the record file and then stores it as the window's text, from which the paint code
 * reads it back, so the window procedure needs no pointer to the view. Failures in the view are
 * thrown to the caller, while those during painting end inside the window procedure.
 */
#include "client/tests_win/recording_browser_view.h"

#include "client/shell/shell_contract.h"
#include "common/win/error_boundary.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/win_text.h"
#include "common/win/window_class.h"

namespace pelmora::traydesk {
namespace {

const wchar_t kRecorderClass[] = L"TraydeskRecordingBrowser";

// White, with the address written in it: a screenshot shows what the browser was told to open.
LRESULT CALLBACK RecorderProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Default handling also keeps the window text, which is where the address to draw comes from.
    if (message != WM_PAINT) return DefWindowProcW(window, message, wParam, lParam);
    // An exception must not pass through the system code that calls a window procedure.
    CatchFailure([&] {
        const PaintScope paint(window);
        const HDC dc = paint.get();
        RECT area;
        GetClientRect(window, &area);
        FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        text = L"Recording browser, opened:\n" + text;
        InflateRect(&area, -16, -16);
        // DT_NOPREFIX keeps each "&" of a query visible; otherwise it would underline the next
        // character.
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    });
    return 0;
}

void RegisterRecorderClass() {
    WindowClassLook look;
    look.cursor = LoadCursorW(nullptr, IDC_ARROW);
    ThrowLastErrorIf(!RegisterWindowClass(kRecorderClass, &RecorderProcedure, look), L"RegisterClassEx");
}

class RecordingBrowserView final : public BrowserView {
public:
    RecordingBrowserView(HWND parent, std::wstring recordPath) : recordPath_(std::move(recordPath)) {
        RegisterRecorderClass();
        RECT area = {};
        ThrowLastErrorIf(!GetClientRect(parent, &area), L"GetClientRect");
        // Made without WS_VISIBLE, so it stays hidden until Show(true). A client area starts at
        // 0,0, so right and bottom are its width and height.
        window_.reset(CreateWindowExW(0, kRecorderClass, L"", WS_CHILD, 0, 0, area.right, area.bottom, parent,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBrowserId)), ThisModule(),
                                      nullptr));
        ThrowLastErrorIf(!window_, L"Create the recording browser");
    }

    void Navigate(const std::wstring& url) override {
        // With append access alone each write lands at the end of the file, and earlier addresses
        // stay. The handle closes on return, so the line can be read as soon as Navigate is done.
        UniqueFile record(CreateFileW(recordPath_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
        ThrowLastErrorIf(!record, L"Open the navigation record");
        const std::string line = WideToUtf8(url) + "\n";
        DWORD written = 0;
        ThrowLastErrorIf(!WriteFile(record.get(), line.data(), static_cast<DWORD>(line.size()), &written, nullptr) ||
                             written != line.size(),
                         L"Write the navigation record");
        ThrowLastErrorIf(!SetWindowTextW(window_.get(), url.c_str()), L"SetWindowText");
        // New window text does not repaint the client area, where this class draws it.
        InvalidateRect(window_.get(), nullptr, TRUE);
    }

    void Show(bool visible) override { ShowWindow(window_.get(), visible ? SW_SHOW : SW_HIDE); }

    void Resize(const RECT& area) override {
        // MoveWindow takes a size, not a corner: an area of 10,20,110,70 becomes 100 wide and 50
        // high.
        ThrowLastErrorIf(
            !MoveWindow(window_.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, TRUE),
            L"MoveWindow");
    }

    bool TranslateKeyboard(MSG&) override { return false; }

private:
    std::wstring recordPath_;
    UniqueWindow window_;
};

}  // namespace

std::unique_ptr<BrowserView> CreateRecordingBrowserView(HWND parent, const std::wstring& recordPath) {
    return std::make_unique<RecordingBrowserView>(parent, recordPath);
}

}  // namespace pelmora::traydesk
