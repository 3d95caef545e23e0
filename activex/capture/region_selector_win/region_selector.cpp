#include "activex/capture/region_selector_win/region_selector.h"

#include <optional>

#include "activex/capture/prompt/prompt_texts.h"
#include "activex/capture/region_selector/selection_model.h"
#include "activex/capture/region_selector/selector_hit_test.h"
#include "activex/capture/region_selector_win/selector_cursor.h"
#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/core/clipboard_win/clipboard.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/thread_state.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/window_class.h"

namespace pelmora {

namespace {

constexpr wchar_t kClassName[] = L"PelmoraCaptureRegionSelector";
constexpr COLORREF kFrameColour = RGB(10, 100, 130);
constexpr COLORREF kHintBack = RGB(255, 255, 225);
constexpr int kSizeLabelHeight = 14;

// How long a finished selection waits for a clipboard that another program holds (a clipboard
// viewer reading what changed holds it for a moment), and how often it tries again meanwhile.
constexpr DWORD kClipboardWait = 1000;
constexpr DWORD kClipboardRetryPause = 20;

struct Selector {
    HBITMAP frozen;
    SIZE size;
    SIZE screen;  // the display's size when the selection started
    SelectionModel model;
    std::optional<SelectorHit> pressed;  // the part a left drag started on; it gets the moves
    std::optional<SelectorResult> result;
    bool finishing = false;  // the user finished: a failure from here on is not a cancel
    std::wstring failure;    // with kFailed: what kept the picture off the clipboard
    UniqueIcon arrow;        // the selector's own pointer over the view; the system arrow without it
    ModuleLock lock{};       // the window runs the library's code while the selection runs
};

// The selector window that runs on this thread, or null.
HWND& RunningSelector() {
    thread_local HWND running = nullptr;
    return running;
}

LRESULT Handle(Selector& selector, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
void Cancel(Selector& selector, HWND window);
// The selector's window, serving the selection that runs it.
using SelectorWindows = WindowClass<Selector, &Handle, GuardedCallbackBoundary, WindowObject::kLent, &Cancel>;

POINT PointOf(LPARAM lparam) { return {static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))}; }

void FillColour(HDC dc, const RECT& rect, COLORREF colour) {
    UniqueBrush brush(CreateSolidBrush(colour));
    if (brush) FillRect(dc, &rect, brush.get());  // a part that cannot be drawn leaves the screenshot
}

void DrawLabel(HDC dc, const std::wstring& text, POINT at, COLORREF back, COLORREF fore, bool border) {
    RECT box{at.x, at.y, at.x, at.y};
    DrawTextW(dc, text.c_str(), -1, &box, DT_CALCRECT | DT_NOPREFIX);
    InflateRect(&box, 2, 1);
    OffsetRect(&box, 2, 1);
    FillColour(dc, box, back);
    if (border) FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fore);
    RECT text_box = box;
    InflateRect(&text_box, -2, -1);
    DrawTextW(dc, text.c_str(), -1, &text_box, DT_NOPREFIX);
}

void Paint(HWND window, Selector& selector) {
    const PaintScope paint(window);
    HDC dc = paint.get();
    if (!dc) return;
    RECT client{};
    GetClientRect(window, &client);
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    UniqueBitmap canvas(CreateCompatibleBitmap(dc, client.right, client.bottom));
    UniqueMemoryDc frozenDc(CreateCompatibleDC(dc));
    if (memory && canvas && frozenDc) {
        SelectedObject target(memory.get(), canvas.get());
        SelectedObject source(frozenDc.get(), selector.frozen);
        FillColour(memory.get(), client, RGB(0, 0, 0));
        BitBlt(memory.get(), 0, 0, selector.size.cx, selector.size.cy, frozenDc.get(), 0, 0, SRCCOPY);
        const SelectorView& view = selector.model.View();
        SelectedObject font(memory.get(), GetStockObject(DEFAULT_GUI_FONT));
        if (view.sizeVisible && !view.sizeCaption.empty())
            DrawLabel(memory.get(), view.sizeCaption, {view.sizeAt.x, view.sizeAt.y}, RGB(0, 0, 0), RGB(255, 255, 255),
                      false);
        if (view.framesVisible) {
            for (const SelectionRect& line : view.lines)
                FillColour(memory.get(), {line.left, line.top, line.right, line.bottom}, kFrameColour);
            for (const ViewPoint& handle : view.handles)
                FillColour(memory.get(), {handle.x, handle.y, handle.x + kHandleSize, handle.y + kHandleSize},
                           kFrameColour);
        }
        if (view.hintVisible)
            DrawLabel(memory.get(), view.hint, {view.hintAt.x, view.hintAt.y}, kHintBack, GetSysColor(COLOR_WINDOWTEXT),
                      true);
        BitBlt(dc, 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
    }
}

// Opens the clipboard, trying again for a bounded time while another program holds it. The wait
// does not pump messages: the selector takes no input while it finishes. Throws WinError when the
// clipboard is still held at the end.
void OpenClipboardWaiting(Clipboard& clipboard, HWND owner) {
    for (DWORD waited = 0; waited < kClipboardWait; waited += kClipboardRetryPause) {
        if (clipboard.TryOpen(owner)) return;
        Sleep(kClipboardRetryPause);
    }
    clipboard.Open(owner);
}

// The finish: the selected part of the screenshot on the clipboard.
void Finish(HWND window, Selector& selector) {
    const SelectionRect rect = selector.model.FinishedRect();
    UniqueBitmap part = CropBitmap(selector.frozen, rect.left, rect.top, rect.Width(), rect.Height());
    Clipboard clipboard;
    OpenClipboardWaiting(clipboard, window);
    clipboard.Clear();
    if (!clipboard.SetBitmap(part)) ThrowLastError(L"SetClipboardData");
}

void End(HWND window, Selector& selector, SelectorOutcome outcome) {
    if (outcome == SelectorOutcome::kNone || selector.result) return;
    if (outcome == SelectorOutcome::kCancel) {
        selector.result = SelectorResult::kCancel;
    } else {
        // A finish that throws leaves the result unset here; the window procedure's boundary then
        // ends the selection as a failure.
        selector.finishing = true;
        Finish(window, selector);
        selector.result = SelectorResult::kOk;
    }
    if (GetCapture() == window) ReleaseCapture();
    ShowWindow(window, SW_HIDE);
}

void SetCursorFor(HWND window, Selector& selector) {
    POINT at{};
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    const SelectorHit hit = selector.pressed ? *selector.pressed : HitTestSelector(selector.model.View(), at.x, at.y);
    LPCWSTR id = IDC_ARROW;
    switch (CursorOf(hit)) {
        case SelectorCursor::kSizeAll:
            id = IDC_SIZEALL;
            break;
        case SelectorCursor::kSizeNorthSouth:
            id = IDC_SIZENS;
            break;
        case SelectorCursor::kSizeWestEast:
            id = IDC_SIZEWE;
            break;
        case SelectorCursor::kSizeNorthWest:
            id = IDC_SIZENWSE;
            break;
        case SelectorCursor::kSizeNorthEast:
            id = IDC_SIZENESW;
            break;
        default:
            break;
    }
    if (id == IDC_ARROW && selector.arrow) {
        SetCursor(selector.arrow.get());
        return;
    }
    SetCursor(LoadCursorW(nullptr, id));  // a shared system cursor: nothing to release
}

void Press(HWND window, Selector& selector, MouseButton button, POINT at) {
    const SelectorHit hit = HitTestSelector(selector.model.View(), at.x, at.y);
    switch (hit.part) {
        case SelectorPart::kView:
            selector.model.PressView(button, at.x, at.y);
            break;
        case SelectorPart::kSelection:
            selector.model.PressSelection(button, at.x, at.y);
            break;
        case SelectorPart::kLine:
            selector.model.PressLine(hit.index, button, at.x, at.y);
            break;
        case SelectorPart::kHandle:
            selector.model.PressHandle(hit.index, button, at.x, at.y);
            break;
    }
    if (button == MouseButton::kLeft) {
        selector.pressed = hit;
        SetCapture(window);
    }
}

void Move(Selector& selector, bool leftDown, POINT at) {
    const SelectorHit hit = selector.pressed ? *selector.pressed : HitTestSelector(selector.model.View(), at.x, at.y);
    switch (hit.part) {
        case SelectorPart::kView:
            selector.model.MoveView(leftDown, at.x, at.y);
            break;
        case SelectorPart::kSelection:
            selector.model.MoveSelection(leftDown, at.x, at.y);
            break;
        case SelectorPart::kLine:
            selector.model.MoveLine(hit.index, leftDown, at.x, at.y);
            break;
        case SelectorPart::kHandle:
            selector.model.MoveHandle(hit.index, leftDown, at.x, at.y);
            break;
    }
}

SelectorOutcome Release(HWND window, Selector& selector, MouseButton button, POINT at) {
    const SelectorHit hit = (button == MouseButton::kLeft && selector.pressed)
                                ? *selector.pressed
                                : HitTestSelector(selector.model.View(), at.x, at.y);
    if (button == MouseButton::kLeft) {
        selector.pressed.reset();
        if (GetCapture() == window) ReleaseCapture();
    }
    // A right-click without a selection cancels wherever it lands, as a double-click does.
    if (button == MouseButton::kRight && !selector.model.Selected())
        return selector.model.ReleaseView(button, at.x, at.y);
    switch (hit.part) {
        case SelectorPart::kView:
            return selector.model.ReleaseView(button, at.x, at.y);
        case SelectorPart::kSelection:
            selector.model.ReleaseSelection(button);
            return SelectorOutcome::kNone;
        default:
            selector.model.ReleaseEdge(button);
            return SelectorOutcome::kNone;
    }
}

SelectorOutcome DoubleClick(Selector& selector, POINT at) {
    const SelectorHit hit = HitTestSelector(selector.model.View(), at.x, at.y);
    // Without a selection a double-click cancels wherever it lands: after a click without a drag
    // the lines and handles all sit under the pointer, and a second click there would otherwise
    // do nothing at all.
    if (hit.part == SelectorPart::kView || !selector.model.Selected()) return selector.model.DoubleClickView();
    if (hit.part == SelectorPart::kSelection) return selector.model.DoubleClickSelection();
    return SelectorOutcome::kNone;
}

LRESULT Handle(Selector& selector, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            Paint(window, selector);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_SETCURSOR:
            if (LOWORD(lparam) != HTCLIENT) break;
            SetCursorFor(window, selector);
            return TRUE;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            Press(window, selector, message == WM_LBUTTONDOWN ? MouseButton::kLeft : MouseButton::kRight,
                  PointOf(lparam));
            break;
        case WM_MOUSEMOVE:
            Move(selector, (wparam & MK_LBUTTON) != 0, PointOf(lparam));
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            End(window, selector,
                Release(window, selector, message == WM_LBUTTONUP ? MouseButton::kLeft : MouseButton::kRight,
                        PointOf(lparam)));
            break;
        case WM_LBUTTONDBLCLK:
            End(window, selector, DoubleClick(selector, PointOf(lparam)));
            break;
        case WM_CAPTURECHANGED:
            // The mouse taken away mid-drag (another window, a system dialog): the drag ends as a
            // release where it is.
            if (selector.pressed && reinterpret_cast<HWND>(lparam) != window) {
                POINT at{};
                GetCursorPos(&at);
                ScreenToClient(window, &at);
                selector.pressed.reset();
                End(window, selector, Release(window, selector, MouseButton::kLeft, at));
            }
            return 0;
        case WM_CLOSE:
            End(window, selector, SelectorOutcome::kCancel);
            return 0;
        case WM_DISPLAYCHANGE:
            // The display took another size: the frozen picture no longer shows what is on the
            // screen, and a selection on it could be off the screen. The capture ends as a cancel.
            if (LOWORD(lparam) != selector.screen.cx || HIWORD(lparam) != selector.screen.cy)
                End(window, selector, SelectorOutcome::kCancel);
            return DefWindowProcW(window, message, wparam, lparam);
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
    InvalidateRect(window, nullptr, FALSE);
    return 0;
}

// A failing step ends the selection, as a failure once the user finished it and as a cancel
// before; nothing half-done reaches the clipboard. The boundary recorded the failure's text in the
// shared error text before this runs.
void Cancel(Selector& selector, HWND window) {
    if (!selector.result) {
        selector.result = selector.finishing ? SelectorResult::kFailed : SelectorResult::kCancel;
        if (selector.finishing) selector.failure = CurrentThreadState().errorText;
    }
    if (GetCapture() == window) ReleaseCapture();
    ShowWindow(window, SW_HIDE);
}

}  // namespace

SelectorResult RunRegionSelector(HBITMAP frozen, SIZE size, const std::wstring& languageCode, std::wstring* failure) {
    if (!frozen || size.cx <= 0 || size.cy <= 0) return SelectorResult::kCancel;
    WindowClassLook look;
    look.style = CS_DBLCLKS;  // no cursor: it is set at each WM_SETCURSOR
    if (!SelectorWindows::Register(kClassName, look)) return SelectorResult::kCancel;
    Selector selector{
        frozen, size, ScreenSizeInPixels(), SelectionModel(size.cx, size.cy, kSizeLabelHeight, languageCode), {}, {},
        false,  {},   MakeSelectorCursor()};
    UniqueWindow window(SelectorWindows::Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, kRegionSelectorTitle,
                                                WS_POPUP, 0, 0, size.cx, size.cy, nullptr, nullptr));
    if (!window) return SelectorResult::kCancel;
    SelectorWindows::Attach(window.get(), &selector);
    RunningSelector() = window.get();
    ShowWindow(window.get(), SW_SHOW);
    SetForegroundWindow(window.get());  // may be refused to a background process: the window is topmost anyway
    MSG message;
    while (!selector.result) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // the thread is ending: pass it on
            break;
        }
        if (got == -1) break;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    RunningSelector() = nullptr;
    SelectorWindows::Detach(window.get());
    if (failure) *failure = selector.failure;
    return selector.result.value_or(SelectorResult::kCancel);
}

void CancelRegionSelector() {
    if (HWND running = RunningSelector()) SendMessageW(running, WM_CLOSE, 0, 0);  // answers nothing of use
}

}  // namespace pelmora
