#include "activex/capture/capture_win/capture_prompt_window.h"

#include <memory>

#include "activex/capture/button_win/themed_button.h"
#include "activex/capture/capture_prompt/prompt_texts.h"
#include "activex/capture/drawing_win/window_regions.h"
#include "activex/capture/region_selector_win/region_selector.h"
#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/capture/shaped_window/window_shape.h"
#include "activex/core/general_win/thread_state.h"
#include "common/win/error_boundary.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr wchar_t kClassName[] = L"PelmoraCapturePrompt";
constexpr int kWidth = 250;
constexpr int kHeight = 110;
constexpr int kTitleBand = 28;
constexpr RECT kCloseBox{224, 4, 243, 23};
constexpr RECT kStartButton{72, 64, 72 + 97, 64 + 28};
constexpr int kStartButtonId = 1;
constexpr UINT_PTR kGrabTimerId = 1;
constexpr UINT kGrabDelay = 100;  // lets the screen repaint where the hidden prompt was
constexpr UINT kUnloadMessage = WM_APP + 1;

struct Prompt {
    std::wstring language;
    PromptTexts texts;
    UniqueFont titleFont;  // the fonts outlive the window and its button, which draw with them
    UniqueFont buttonFont;
    UniqueWindow window;
    WindowTimer grabTimer;
    bool selecting = false;
};

// The thread's prompt; a new one for each capture.
std::unique_ptr<Prompt>& ThreadPrompt() {
    thread_local std::unique_ptr<Prompt> prompt;
    return prompt;
}

Prompt* PromptOf(HWND window) { return reinterpret_cast<Prompt*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// The end of a capture: the status is set once, the prompt hides and unloads itself from a posted
// message (never from inside a handler that still uses it).
void End(Prompt& p, const wchar_t* status) {
    std::wstring& captureStatus = CurrentThreadState().captureStatus;
    if (captureStatus.empty()) captureStatus = status;
    p.grabTimer.Stop();
    ShowWindow(p.window.get(), SW_HIDE);
    PostMessageW(p.window.get(), kUnloadMessage, 0, 0);  // if it fails, the prompt stays hidden until the thread ends
}

// The skin's shape: the whole picture minus the three outermost pixels of each top corner.
void ShapeWindow(HWND window) {
    constexpr Rgb kMask = MakeRgb(255, 0, 0);
    const auto pixelAt = [&](int32_t x, int32_t y) -> Rgb {
        const int32_t fromSide = x < kWidth / 2 ? x : kWidth - 1 - x;
        return y + fromSide <= 1 ? kMask : MakeRgb(255, 255, 255);
    };
    UniqueRegion region = MakeRegionFromRectangles(ShapeRectangles(kWidth, kHeight, kMask, pixelAt));
    // The window owns the region once it is set.
    if (SetWindowRgn(window, region.get(), TRUE)) region.release();
}

void FillColour(HDC dc, RECT rect, COLORREF colour) {
    UniqueBrush brush(CreateSolidBrush(colour));
    if (brush) FillRect(dc, &rect, brush.get());
}

void Paint(HWND window, Prompt& p) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc) return;
    FillColour(dc, {0, 0, kWidth, kTitleBand}, RGB(48, 92, 129));
    FillColour(dc, {1, kTitleBand, kWidth - 1, kHeight - 1}, RGB(255, 255, 255));
    UniqueBrush border(CreateSolidBrush(RGB(121, 152, 183)));
    RECT whole{0, 0, kWidth, kHeight};
    if (border) FrameRect(dc, &whole, border.get());
    SetBkMode(dc, TRANSPARENT);
    {
        SelectedObject font(dc,
                            p.titleFont ? static_cast<HGDIOBJ>(p.titleFont.get()) : GetStockObject(DEFAULT_GUI_FONT));
        SetTextColor(dc, RGB(255, 255, 255));
        RECT title{8, 8, kCloseBox.left, kTitleBand};
        DrawTextW(dc, p.texts.title.c_str(), -1, &title, DT_NOPREFIX | DT_SINGLELINE);
    }
    SelectedObject font(dc, GetStockObject(DEFAULT_GUI_FONT));
    SetTextColor(dc, RGB(43, 97, 186));
    RECT hint = p.texts.hintBox
                    ? RECT{p.texts.hintBox->left, p.texts.hintBox->top, p.texts.hintBox->left + p.texts.hintBox->width,
                           p.texts.hintBox->top + p.texts.hintBox->height}
                    : RECT{48, 40, kWidth - 8, kStartButton.top};
    DrawTextW(dc, p.texts.hint.c_str(), -1, &hint, DT_NOPREFIX | (p.texts.hintBox ? DT_WORDBREAK : DT_SINGLELINE));
    // The close box: a white cross on the title band.
    UniquePen pen(CreatePen(PS_SOLID, 2, RGB(255, 255, 255)));
    if (pen) {
        SelectedObject selected(dc, pen.get());
        MoveToEx(dc, kCloseBox.left + 5, kCloseBox.top + 5, nullptr);
        LineTo(dc, kCloseBox.right - 5, kCloseBox.bottom - 5);
        MoveToEx(dc, kCloseBox.right - 5, kCloseBox.top + 5, nullptr);
        LineTo(dc, kCloseBox.left + 5, kCloseBox.bottom - 5);
    }
    EndPaint(window, &paint);
}

// The start button's tick: the whole screen frozen, the selector run on it, its result the status.
void GrabAndSelect(Prompt& p) {
    p.grabTimer.Stop();
    p.selecting = true;
    SelectorResult result = SelectorResult::kCancel;
    const auto failure = CatchFailure([&] {
        UniqueBitmap frozen = GrabScreen();
        BITMAP info{};
        ThrowLastErrorIf(!GetObjectW(frozen.get(), sizeof info, &info), L"GetObject(screen grab)");
        result = RunRegionSelector(frozen.get(), SIZE{info.bmWidth, info.bmHeight}, p.language);
    });
    p.selecting = false;
    // A grab that failed is a cancel: nothing of an earlier clipboard passes for the picture.
    End(p, !failure && result == SelectorResult::kOk ? L"ok" : L"cancel");
}

LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Prompt* p = PromptOf(window);
    if (!p) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_PAINT:
            Paint(window, *p);
            return 0;
        case WM_NCHITTEST: {
            // The background drags the window; the close box and the button stay clickable.
            POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
            ScreenToClient(window, &at);
            return PtInRect(&kCloseBox, at) ? HTCLIENT : HTCAPTION;
        }
        case WM_LBUTTONUP: {
            POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
            if (PtInRect(&kCloseBox, at)) End(*p, L"cancel");
            return 0;
        }
        case WM_COMMAND:
            if (LOWORD(wparam) == kStartButtonId && HIWORD(wparam) == kThemedButtonClick && !p->grabTimer.running() &&
                !p->selecting) {
                ShowWindow(window, SW_HIDE);
                ThrowLastErrorIf(!p->grabTimer.Start(window, kGrabTimerId, kGrabDelay), L"SetTimer(capture)");
            }
            return 0;
        case WM_TIMER:
            if (wparam == kGrabTimerId && p->grabTimer.running()) GrabAndSelect(*p);
            return 0;
        case WM_CLOSE:
            // Closed by anyone but the selection itself: the capture ends as a cancel.
            if (!p->selecting) End(*p, L"cancel");
            return 0;
        case kUnloadMessage:
            if (ThreadPrompt().get() == p) {
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                ThreadPrompt().reset();  // destroys this window; nothing of it is touched afterwards
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

LRESULT CALLBACK PromptProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT answer = 0;
    const auto failure = CatchFailure([&] { answer = Handle(window, message, wparam, lparam); });
    if (failure) {
        // A failing step ends the capture as a cancel.
        if (Prompt* p = PromptOf(window); p && !p->selecting) End(*p, L"cancel");
        return 0;
    }
    return answer;
}

void RegisterPromptClass() {
    WNDCLASSEXW existing{sizeof existing};
    if (GetClassInfoExW(ThisModule(), kClassName, &existing)) return;
    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = PromptProc;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);  // a shared system cursor
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError(L"RegisterClassExW(capture prompt)");
}

}  // namespace

HWND FindCapturePrompt() { return FindWindowW(nullptr, kCapturePromptTitle); }

void ShowCapturePrompt(const std::wstring& languageCode) {
    RegisterPromptClass();
    auto prompt = std::make_unique<Prompt>();
    prompt->language = languageCode;
    prompt->texts = PromptTextsFor(languageCode);
    const SIZE screen = ScreenSizeInPixels();
    prompt->window.reset(
        ThrowLastErrorIfNull(CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, kCapturePromptTitle,
                                             WS_POPUP, (screen.cx - kWidth) / 2, (screen.cy - kHeight) / 2, kWidth,
                                             kHeight, nullptr, nullptr, ThisModule(), nullptr),
                             L"CreateWindowEx(capture prompt)"));
    HWND window = prompt->window.get();
    LOGFONTW title{};
    title.lfHeight = -12;
    title.lfWeight = FW_BOLD;
    title.lfCharSet = DEFAULT_CHARSET;
    prompt->titleFont.reset(CreateFontIndirectW(&title));  // without it the title uses the stock font
    LOGFONTW buttonFont{};
    buttonFont.lfHeight = -12;  // 9 points at 96 dots per inch
    buttonFont.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(buttonFont.lfFaceName, L"SimSun");                  // the system picks a substitute where it is missing
    prompt->buttonFont.reset(CreateFontIndirectW(&buttonFont));  // without it the stock font
    ThemedButtonLook start;
    start.style = 5;
    start.caption = prompt->texts.startButton;
    start.tooltip.type = 1;  // a balloon with no text, in the system's tooltip background
    start.tooltip.textColour = 0;
    CreateThemedButton(window, kStartButtonId, kStartButton, start, prompt->buttonFont.get());
    ShapeWindow(window);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(prompt.get()));
    ThreadPrompt() = std::move(prompt);
    ShowWindow(window, SW_SHOW);
    // Already topmost from its creation; this only keeps it above windows raised since.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace pelmora
