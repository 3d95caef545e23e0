#include "activex/capture/prompt_win/capture_prompt_window.h"

#include <memory>
#include <optional>

#include "activex/capture/prompt/prompt_texts.h"
#include "activex/capture/prompt_pictures/prompt_picture_ids.h"
#include "activex/capture/region_selector_win/region_selector.h"
#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/controls/shaped_window_win/shaped_window.h"
#include "activex/controls/themed_button/window_win/themed_button.h"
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
constexpr int kCloseImageId = 2;
constexpr UINT_PTR kGrabTimerId = 1;
constexpr UINT kGrabDelay = 100;  // lets the screen repaint where the hidden prompt was
constexpr UINT kUnloadMessage = WM_APP + 1;

struct Prompt {
    ModuleLock lock;  // the windows and the timer run the library's code: released after them
    std::wstring language;
    PromptTexts texts;
    // The pictures and fonts outlive the window, its shape, its close image and its button, which
    // draw with them.
    UniqueBitmap skin;
    UniqueBitmap closePictures[2];  // normal, under the pointer
    UniqueFont titleFont;
    UniqueFont buttonFont;
    UniqueWindow window;
    std::optional<ShapedWindow> shape;  // goes before the window it watches
    HWND closeImage = nullptr;          // a child of the window
    bool closeHovered = false;
    bool closePressed = false;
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

// One of the library's pictures; throws WinError when it is missing.
UniqueBitmap LoadPicture(int id, const wchar_t* step) {
    return UniqueBitmap(ThrowLastErrorIfNull(
        static_cast<HBITMAP>(LoadImageW(ThisModule(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)),
        step));
}

// Copies `picture` to (0, 0) of `dc`; draws nothing when a step fails.
void DrawPicture(HDC dc, HBITMAP picture, int width, int height) {
    UniqueMemoryDc source(CreateCompatibleDC(dc));
    if (!source) return;
    SelectedObject selected(source.get(), picture);
    BitBlt(dc, 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
}

// The close image shows its picture for the pointer over it (`hovered`) or its normal one.
void ShowClosePicture(Prompt& p, bool hovered) {
    if (p.closeHovered == hovered) return;
    p.closeHovered = hovered;
    InvalidateRect(p.closeImage, nullptr, FALSE);
}

void Paint(HWND window, Prompt& p) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc) return;
    DrawPicture(dc, p.skin.get(), kWidth, kHeight);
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
    EndPaint(window, &paint);
}

// The close image: its picture, the hover picture while the pointer is over it, and a click (a
// left press and release on it) that the prompt receives as a command.
LRESULT HandleCloseImage(HWND image, UINT message, WPARAM wparam, LPARAM lparam) {
    Prompt* p = PromptOf(GetParent(image));
    if (!p) return DefWindowProcW(image, message, wparam, lparam);
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            if (HDC dc = BeginPaint(image, &paint)) {
                DrawPicture(dc, p->closePictures[p->closeHovered ? 1 : 0].get(), kCloseBox.right - kCloseBox.left,
                            kCloseBox.bottom - kCloseBox.top);
                EndPaint(image, &paint);
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            ShowClosePicture(*p, true);
            // The normal picture comes back however the pointer leaves, also off the prompt.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, image, 0};
            TrackMouseEvent(&track);  // without it the picture changes back on a move over the prompt
            return 0;
        }
        case WM_MOUSELEAVE:
            ShowClosePicture(*p, false);
            return 0;
        case WM_LBUTTONDOWN:
            p->closePressed = true;
            SetCapture(image);
            return 0;
        case WM_LBUTTONUP: {
            RECT inside{};
            GetClientRect(image, &inside);
            const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
            const bool click = p->closePressed && PtInRect(&inside, at);
            p->closePressed = false;
            if (GetCapture() == image) ReleaseCapture();
            if (click)
                SendMessageW(GetParent(image), WM_COMMAND, MAKEWPARAM(kCloseImageId, BN_CLICKED),
                             reinterpret_cast<LPARAM>(image));
            return 0;
        }
        case WM_CAPTURECHANGED:
            p->closePressed = false;
            return 0;
        default:
            return DefWindowProcW(image, message, wparam, lparam);
    }
}

// The start button's tick: the whole screen frozen, the selector run on it, its result the status.
void GrabAndSelect(Prompt& p) {
    p.grabTimer.Stop();
    p.selecting = true;
    SelectorResult result = SelectorResult::kCancel;
    std::wstring selectorFailure;
    const auto failure = CatchFailure([&] {
        UniqueBitmap frozen = GrabScreen();
        BITMAP info{};
        ThrowLastErrorIf(!GetObjectW(frozen.get(), sizeof info, &info), L"GetObject(screen grab)");
        // A display that changed its size since the grab would show a picture that no longer
        // fits it: cancel (the selector itself cancels on a change while it runs).
        const SIZE screen = ScreenSizeInPixels();
        if (screen.cx != info.bmWidth || screen.cy != info.bmHeight) return;
        result = RunRegionSelector(frozen.get(), SIZE{info.bmWidth, info.bmHeight}, p.language, &selectorFailure);
    });
    p.selecting = false;
    if (!failure && result == SelectorResult::kFailed) {
        // The user finished a selection that did not reach the clipboard: the page learns why,
        // and does not take it for the user's cancel.
        CurrentThreadState().errorText = L"Capture:" + selectorFailure;
        End(p, L"error");
        return;
    }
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
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:  // the background answers the hit test as a caption (it drags the prompt)
            ShowClosePicture(*p, false);
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_COMMAND:
            if (LOWORD(wparam) == kCloseImageId && HIWORD(wparam) == BN_CLICKED && !p->selecting) End(*p, L"cancel");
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

LRESULT CALLBACK CloseImageProc(HWND image, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT answer = 0;
    if (CatchFailure([&] { answer = HandleCloseImage(image, message, wparam, lparam); })) return 0;
    return answer;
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

void RegisterWindowClass(const wchar_t* name, WNDPROC procedure) {
    WNDCLASSEXW existing{sizeof existing};
    if (GetClassInfoExW(ThisModule(), name, &existing)) return;
    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);  // a shared system cursor
    windowClass.lpszClassName = name;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError(L"RegisterClassExW(capture prompt)");
}

}  // namespace

HWND FindCapturePrompt() { return FindWindowW(nullptr, kCapturePromptTitle); }

void ShowCapturePrompt(const std::wstring& languageCode) {
    RegisterWindowClass(kClassName, PromptProc);
    RegisterWindowClass(kCapturePromptCloseClass, CloseImageProc);
    auto prompt = std::make_unique<Prompt>();
    prompt->language = languageCode;
    prompt->texts = PromptTextsFor(languageCode);
    prompt->skin = LoadPicture(PELMORA_PROMPT_SKIN_BITMAP, L"LoadImage(capture prompt skin)");
    prompt->closePictures[0] = LoadPicture(PELMORA_PROMPT_CLOSE_BITMAP, L"LoadImage(capture prompt close)");
    prompt->closePictures[1] = LoadPicture(PELMORA_PROMPT_CLOSE_HOVER_BITMAP, L"LoadImage(capture prompt close)");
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
    prompt->closeImage = ThrowLastErrorIfNull(
        CreateWindowExW(0, kCapturePromptCloseClass, L"", WS_CHILD | WS_VISIBLE, kCloseBox.left, kCloseBox.top,
                        kCloseBox.right - kCloseBox.left, kCloseBox.bottom - kCloseBox.top, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseImageId)), ThisModule(), nullptr),
        L"CreateWindowEx(capture prompt close)");
    // The skin minus its pure red corners is the prompt's shape; its background drags it.
    ShapedWindowSettings shape;
    shape.maskColour = MakeRgb(255, 0, 0);
    prompt->shape.emplace(window, prompt->skin.get(), shape);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(prompt.get()));
    ThreadPrompt() = std::move(prompt);
    ShowWindow(window, SW_SHOW);
    // Already topmost from its creation; this only keeps it above windows raised since.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void CancelCapturePrompt() {
    Prompt* p = ThreadPrompt().get();
    if (!p) return;
    // The selection ends first; the prompt then ends with the selection's cancel.
    if (p->selecting)
        CancelRegionSelector();
    else
        End(*p, L"cancel");
}

}  // namespace pelmora
