#include "activex/capture/prompt_win/capture_prompt_window.h"

#include <memory>
#include <optional>

#include "activex/capture/prompt/prompt_texts.h"
#include "activex/capture/prompt_pictures/prompt_picture_ids.h"
#include "activex/capture/prompt_win/prompt_fonts.h"
#include "activex/capture/region_selector_win/region_selector.h"
#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/controls/shaped_window_win/shaped_window.h"
#include "activex/controls/themed_button/window_win/themed_button.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/thread_state.h"
#include "common/win/error_boundary.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/window_class.h"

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
    PromptFonts fonts;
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

LRESULT Handle(Prompt& prompt, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
LRESULT HandleCloseImage(Prompt& prompt, HWND image, UINT message, WPARAM wparam, LPARAM lparam);
void Cancel(Prompt& prompt, HWND window);
// The prompt's window and its close image, both serving the thread's prompt.
using PromptWindows = WindowClass<Prompt, &Handle, GuardedCallbackBoundary, WindowObject::kLent, &Cancel>;
using CloseImageWindows = WindowClass<Prompt, &HandleCloseImage, GuardedCallbackBoundary>;

// The end of a capture: the status is set once, the prompt hides and unloads itself from a posted
// message (never from inside a handler that still uses it).
void End(Prompt& prompt, const wchar_t* status) {
    std::wstring& captureStatus = CurrentThreadState().captureStatus;
    if (captureStatus.empty()) captureStatus = status;
    prompt.grabTimer.Stop();
    ShowWindow(prompt.window.get(), SW_HIDE);
    PostMessageW(prompt.window.get(), kUnloadMessage, 0,
                 0);  // if it fails, the prompt stays hidden until the thread ends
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
void ShowClosePicture(Prompt& prompt, bool hovered) {
    if (prompt.closeHovered == hovered) return;
    prompt.closeHovered = hovered;
    InvalidateRect(prompt.closeImage, nullptr, FALSE);
}

void Paint(HWND window, Prompt& prompt) {
    const PaintScope paint(window);
    HDC dc = paint.get();
    if (!dc) return;
    DrawPicture(dc, prompt.skin.get(), kWidth, kHeight);
    SetBkMode(dc, TRANSPARENT);
    {
        SelectedObject font(dc, prompt.fonts.title ? prompt.fonts.title.get() : PromptHintFont());
        SetTextColor(dc, RGB(255, 255, 255));
        RECT title{8, 8, kCloseBox.left, kTitleBand};
        DrawTextW(dc, prompt.texts.title.c_str(), -1, &title, DT_NOPREFIX | DT_SINGLELINE);
    }
    SelectedObject font(dc, PromptHintFont());
    SetTextColor(dc, RGB(43, 97, 186));
    RECT hint = prompt.texts.hintBox ? RECT{prompt.texts.hintBox->left, prompt.texts.hintBox->top,
                                            prompt.texts.hintBox->left + prompt.texts.hintBox->width,
                                            prompt.texts.hintBox->top + prompt.texts.hintBox->height}
                                     : RECT{48, 40, kWidth - 8, kStartButton.top};
    DrawTextW(dc, prompt.texts.hint.c_str(), -1, &hint,
              DT_NOPREFIX | (prompt.texts.hintBox ? DT_WORDBREAK : DT_SINGLELINE));
}

// The close image: its picture, the hover picture while the pointer is over it, and a click (a
// left press and release on it) that the prompt receives as a command.
LRESULT HandleCloseImage(Prompt& prompt, HWND image, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT: {
            const PaintScope paint(image);
            if (HDC dc = paint.get()) {
                DrawPicture(dc, prompt.closePictures[prompt.closeHovered ? 1 : 0].get(),
                            kCloseBox.right - kCloseBox.left, kCloseBox.bottom - kCloseBox.top);
            }
            return 0;
        }
        case WM_MOUSEMOVE: {
            ShowClosePicture(prompt, true);
            // The normal picture comes back however the pointer leaves, also off the prompt.
            TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, image, 0};
            TrackMouseEvent(&track);  // without it the picture changes back on a move over the prompt
            return 0;
        }
        case WM_MOUSELEAVE:
            ShowClosePicture(prompt, false);
            return 0;
        case WM_LBUTTONDOWN:
            prompt.closePressed = true;
            SetCapture(image);
            return 0;
        case WM_LBUTTONUP: {
            RECT inside{};
            GetClientRect(image, &inside);
            const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
            const bool click = prompt.closePressed && PtInRect(&inside, at);
            prompt.closePressed = false;
            if (GetCapture() == image) ReleaseCapture();
            if (click)
                SendMessageW(GetParent(image), WM_COMMAND, MAKEWPARAM(kCloseImageId, BN_CLICKED),
                             reinterpret_cast<LPARAM>(image));
            return 0;
        }
        case WM_CAPTURECHANGED:
            prompt.closePressed = false;
            return 0;
        default:
            return DefWindowProcW(image, message, wparam, lparam);
    }
}

// The start button's tick: the whole screen frozen, the selector run on it, its result the status.
void GrabAndSelect(Prompt& prompt) {
    prompt.grabTimer.Stop();
    prompt.selecting = true;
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
        result = RunRegionSelector(frozen.get(), SIZE{info.bmWidth, info.bmHeight}, prompt.language, &selectorFailure);
    });
    prompt.selecting = false;
    if (!failure && result == SelectorResult::kFailed) {
        // The user finished a selection that did not reach the clipboard: the page learns why,
        // and does not take it for the user's cancel.
        CurrentThreadState().errorText = L"Capture:" + selectorFailure;
        End(prompt, L"error");
        return;
    }
    // A grab that failed is a cancel: nothing of an earlier clipboard passes for the picture.
    End(prompt, !failure && result == SelectorResult::kOk ? L"ok" : L"cancel");
}

LRESULT Handle(Prompt& prompt, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
        case WM_PAINT:
            Paint(window, prompt);
            return 0;
        case WM_MOUSEMOVE:
        case WM_NCMOUSEMOVE:  // the background answers the hit test as a caption (it drags the prompt)
            ShowClosePicture(prompt, false);
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_COMMAND:
            if (LOWORD(wparam) == kCloseImageId && HIWORD(wparam) == BN_CLICKED && !prompt.selecting)
                End(prompt, L"cancel");
            if (LOWORD(wparam) == kStartButtonId && HIWORD(wparam) == kThemedButtonClick &&
                !prompt.grabTimer.running() && !prompt.selecting) {
                ShowWindow(window, SW_HIDE);
                ThrowLastErrorIf(!prompt.grabTimer.Start(window, kGrabTimerId, kGrabDelay), L"SetTimer(capture)");
            }
            return 0;
        case WM_TIMER:
            if (wparam == kGrabTimerId && prompt.grabTimer.running()) GrabAndSelect(prompt);
            return 0;
        case WM_CLOSE:
            // Closed by anyone but the selection itself: the capture ends as a cancel.
            if (!prompt.selecting) End(prompt, L"cancel");
            return 0;
        case kUnloadMessage:
            if (ThreadPrompt().get() == &prompt) {
                PromptWindows::Detach(window);
                CloseImageWindows::Detach(prompt.closeImage);
                ThreadPrompt().reset();  // destroys this window; nothing of it is touched afterwards
            }
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// A failing step ends the capture as a cancel.
void Cancel(Prompt& prompt, HWND) {
    if (!prompt.selecting) End(prompt, L"cancel");
}

}  // namespace

HWND FindCapturePrompt() { return FindWindowW(nullptr, kCapturePromptTitle); }

void ShowCapturePrompt(const std::wstring& languageCode) {
    WindowClassLook look;
    look.cursor = LoadCursorW(nullptr, IDC_ARROW);  // a shared system cursor
    ThrowLastErrorIf(
        !PromptWindows::Register(kClassName, look) || !CloseImageWindows::Register(kCapturePromptCloseClass, look),
        L"RegisterClassExW(capture prompt)");
    auto prompt = std::make_unique<Prompt>();
    prompt->language = languageCode;
    prompt->texts = PromptTextsFor(languageCode);
    prompt->skin = LoadPicture(PELMORA_PROMPT_SKIN_BITMAP, L"LoadImage(capture prompt skin)");
    prompt->closePictures[0] = LoadPicture(PELMORA_PROMPT_CLOSE_BITMAP, L"LoadImage(capture prompt close)");
    prompt->closePictures[1] = LoadPicture(PELMORA_PROMPT_CLOSE_HOVER_BITMAP, L"LoadImage(capture prompt close)");
    const SIZE screen = ScreenSizeInPixels();
    prompt->window.reset(ThrowLastErrorIfNull(
        PromptWindows::Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClassName, kCapturePromptTitle, WS_POPUP,
                              (screen.cx - kWidth) / 2, (screen.cy - kHeight) / 2, kWidth, kHeight, nullptr, nullptr),
        L"CreateWindowEx(capture prompt)"));
    HWND window = prompt->window.get();
    prompt->fonts = MakePromptFonts();
    ThemedButtonLook start;
    start.style = 5;
    start.caption = prompt->texts.startButton;
    start.tooltip.type = 1;  // a balloon with no text, in the system's tooltip background
    start.tooltip.textColour = 0;
    CreateThemedButton(window, kStartButtonId, kStartButton, start, prompt->fonts.button.get());
    prompt->closeImage = ThrowLastErrorIfNull(
        CloseImageWindows::Create(0, kCapturePromptCloseClass, L"", WS_CHILD | WS_VISIBLE, kCloseBox.left,
                                  kCloseBox.top, kCloseBox.right - kCloseBox.left, kCloseBox.bottom - kCloseBox.top,
                                  window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseImageId))),
        L"CreateWindowEx(capture prompt close)");
    // The skin minus its pure red corners is the prompt's shape; its background drags it.
    ShapedWindowSettings shape;
    shape.maskColour = MakeRgb(255, 0, 0);
    prompt->shape.emplace(window, prompt->skin.get(), shape);
    PromptWindows::Attach(window, prompt.get());
    CloseImageWindows::Attach(prompt->closeImage, prompt.get());
    ThreadPrompt() = std::move(prompt);
    ShowWindow(window, SW_SHOW);
    // Already topmost from its creation; this only keeps it above windows raised since.
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

void CancelCapturePrompt() {
    Prompt* prompt = ThreadPrompt().get();
    if (!prompt) return;
    // The selection ends first; the prompt then ends with the selection's cancel.
    if (prompt->selecting)
        CancelRegionSelector();
    else
        End(*prompt, L"cancel");
}

}  // namespace pelmora
