// A capture as the user runs it: the prompt's start button, a selection on the frozen screen, the
// relay's report; and the ways it is cancelled or refused. The user's input is posted from a
// helper thread while the test's thread runs the prompt, the selector and the relay.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "activex/capture/prompt/prompt_texts.h"
#include "activex/capture/prompt_pictures/prompt_picture_ids.h"
#include "activex/capture/prompt_win/capture_prompt_window.h"
#include "activex/capture/prompt_win/prompt_fonts.h"
#include "activex/capture/prompt_win/screen_capture.h"
#include "activex/capture/screen_grab_win/screen_grab.h"
#include "activex/controls/themed_button/window_win/themed_button.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/image_win/save_bitmap_as.h"
#include "common/win/com_owners.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "tests/support/missing_glyphs.h"
#include "tests/support/wine_path.h"

using namespace pelmora;

namespace {

// The window once it is shown: it is found by its title as soon as it is made, before its
// children are.
HWND WaitForWindow(const wchar_t* title) {
    for (int attempt = 0; attempt < 400; ++attempt) {
        HWND window = FindWindowW(nullptr, title);
        if (window && IsWindowVisible(window)) return window;
        Sleep(25);
    }
    return nullptr;
}

void Post(HWND window, UINT message, WPARAM keys, int x, int y) {
    PostMessageW(window, message, keys, MAKELPARAM(x, y));
}

// The user presses the prompt's start button; the region selector once it shows, or null.
HWND PressStartButton() {
    HWND prompt = WaitForWindow(kCapturePromptTitle);
    if (!prompt) return nullptr;
    HWND start = FindWindowExW(prompt, nullptr, kThemedButtonClass, nullptr);
    if (!start) return nullptr;
    // The pointer really over the button: it watches the pointer leave.
    POINT over{40, 14};
    ClientToScreen(start, &over);
    SetCursorPos(over.x, over.y);
    Post(start, WM_MOUSEMOVE, 0, 40, 14);
    Post(start, WM_LBUTTONDOWN, MK_LBUTTON, 40, 14);
    Post(start, WM_LBUTTONUP, 0, 40, 14);
    return WaitForWindow(kRegionSelectorTitle);
}

// The user selects (10,20)-(110,70) on the selector and double-clicks the selection.
void SelectAndFinish(HWND selector) {
    Post(selector, WM_LBUTTONDOWN, MK_LBUTTON, 10, 20);
    Post(selector, WM_MOUSEMOVE, MK_LBUTTON, 110, 70);
    Post(selector, WM_LBUTTONUP, 0, 110, 70);
    Post(selector, WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 40);
    Post(selector, WM_LBUTTONUP, 0, 50, 40);
}

void StartAndSelect() {
    if (HWND selector = PressStartButton()) SelectAndFinish(selector);
}

// A display mode of another size than the display has now, if the display offers one.
std::optional<DEVMODEW> OtherDisplaySize() {
    DEVMODEW current{};
    current.dmSize = sizeof current;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &current)) return std::nullopt;
    for (DWORD index = 0;; ++index) {
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        if (!EnumDisplaySettingsW(nullptr, index, &mode)) return std::nullopt;
        if (mode.dmPelsWidth != current.dmPelsWidth || mode.dmPelsHeight != current.dmPelsHeight) return mode;
    }
}

// Gives the display the size of `mode` from a program of its own, as a program of the user's would
// (display_resizer.cpp beside this file says why not from a thread of this one), and answers with
// ChangeDisplaySettingsEx's result there; null when the program could not start or did not end.
std::optional<LONG> ResizeDisplayFromAnotherProgram(const DEVMODEW& mode) {
    std::wstring command = L"\"" + pelmora::testing::WinePath(PELMORA_DISPLAY_RESIZER_EXE) + L"\" " +
                           std::to_wstring(mode.dmPelsWidth) + L" " + std::to_wstring(mode.dmPelsHeight);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
        return std::nullopt;
    const UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    // A bound, so a program that hangs fails the test instead of holding it; the program itself
    // waits for nothing of this one but the bounded broadcast of the change.
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) {
        TerminateProcess(process.get(), 1);  // ends it anyway; the test fails on the null below
        return std::nullopt;
    }
    DWORD code = 0;
    if (!GetExitCodeProcess(process.get(), &code)) return std::nullopt;
    return static_cast<LONG>(code);
}

// Gives the display its registered mode back, however the test ends.
struct DisplayRestorer {
    ~DisplayRestorer() { ChangeDisplaySettingsExW(nullptr, nullptr, nullptr, 0, nullptr); }
};

struct Reports {
    std::vector<std::wstring> statuses;
    ScreenCapture::Report Handler() {
        return [this](ScreenCapture&, const std::wstring& status) { statuses.push_back(status); };
    }
};

// Pumps the test thread's messages (prompt, selector, relay) until `reports` has `count` reports,
// a bounded number of times.
bool PumpUntil(const Reports& reports, size_t count) {
    for (int waited = 0; waited < 3000 && reports.statuses.size() < count; ++waited) WaitMilliseconds(10);
    return reports.statuses.size() >= count;
}

void PutTextOnTheClipboard() {
    ClipboardScope open;
    ASSERT_TRUE(open);
    EmptyClipboard();
    const char text[] = "before the capture";
    UniqueHGlobal memory(GlobalAlloc(GMEM_MOVEABLE, sizeof text));
    ASSERT_TRUE(memory);
    {
        GlobalLockScope lock(memory.get());
        memcpy(lock.data(), text, sizeof text);
    }
    if (SetClipboardData(CF_TEXT, memory.get())) memory.release();
}

bool ClipboardHas(UINT format) { return IsClipboardFormatAvailable(format) != FALSE; }

// A file of the build tree's screenshot folder, by the name Wine gives the host's root.
std::wstring ScreenshotPath(const std::wstring& name) {
    return pelmora::testing::WinePath(PELMORA_SCREENSHOT_DIR) + L"\\" + name;
}

SIZE ClipboardBitmapSize() {
    ClipboardScope open;
    const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    BITMAP info{};
    if (bitmap) GetObjectW(bitmap, sizeof info, &info);
    return {info.bmWidth, info.bmHeight};
}

// One of the prompt's pictures, from this program's resources (the library's own copy).
UniqueBitmap LoadPromptPicture(int id) {
    return UniqueBitmap(static_cast<HBITMAP>(
        LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

COLORREF PixelOf(HBITMAP picture, int x, int y) {
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    SelectedObject selected(dc.get(), picture);
    return GetPixel(dc.get(), x, y);
}

HWND CloseImageOf(HWND prompt) { return FindWindowExW(prompt, nullptr, kCapturePromptCloseClass, nullptr); }

// A left press on the close image and its release at (x, y) of the image.
void ClickCloseImage(HWND prompt, int x, int y) {
    HWND close = CloseImageOf(prompt);
    ASSERT_NE(close, nullptr);
    Post(close, WM_LBUTTONDOWN, MK_LBUTTON, 9, 9);
    Post(close, WM_LBUTTONUP, 0, x, y);
}

// The page's thread: a single-threaded apartment that runs a message loop.
class CaptureOnThePageThread : public ::testing::Test {
protected:
    ComApartment apartment;
};

}  // namespace

TEST_F(CaptureOnThePageThread, StartButtonAndSelectionReportOkWithTheRegionOnTheClipboard) {
    PutTextOnTheClipboard();
    Reports reports;
    ScreenCapture capture(reports.Handler());
    std::thread user(StartAndSelect);
    capture.Capture();
    EXPECT_FALSE(capture.refused());
    const bool reported = PumpUntil(reports, 1);
    user.join();
    ASSERT_TRUE(reported);
    EXPECT_EQ(reports.statuses, std::vector<std::wstring>{L"ok"});
    EXPECT_EQ(CurrentThreadState().captureStatus, L"ok") << "kept until the next capture";
    const SIZE size = ClipboardBitmapSize();
    EXPECT_EQ(size.cx, 100);
    EXPECT_EQ(size.cy, 50);
    WaitMilliseconds(300);
    EXPECT_EQ(reports.statuses.size(), 1u) << "one report per capture";
    EXPECT_EQ(FindCapturePrompt(), nullptr) << "the prompt is gone";
}

TEST_F(CaptureOnThePageThread, ClosingThePromptCancelsAndLeavesTheClipboard) {
    struct Case {
        const char* name;
        void (*close)(HWND prompt);
    } const cases[] = {
        {"close image", [](HWND prompt) { ClickCloseImage(prompt, 10, 10); }},
        {"closed by the system", [](HWND prompt) { Post(prompt, WM_CLOSE, 0, 0, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PutTextOnTheClipboard();
        Reports reports;
        ScreenCapture capture(reports.Handler());
        capture.Capture();
        HWND prompt = FindCapturePrompt();
        ASSERT_NE(prompt, nullptr);
        c.close(prompt);
        ASSERT_TRUE(PumpUntil(reports, 1));
        EXPECT_EQ(reports.statuses, std::vector<std::wstring>{L"cancel"});
        EXPECT_TRUE(ClipboardHas(CF_TEXT));
        EXPECT_FALSE(ClipboardHas(CF_BITMAP));
        WaitMilliseconds(100);
        EXPECT_EQ(FindCapturePrompt(), nullptr);
    }
}

TEST_F(CaptureOnThePageThread, APressOnTheCloseImageReleasedElsewhereDoesNotClose) {
    Reports reports;
    ScreenCapture capture(reports.Handler());
    capture.Capture();
    HWND prompt = FindCapturePrompt();
    ASSERT_NE(prompt, nullptr);
    ClickCloseImage(prompt, 40, 10);  // released beside the image, over the title band
    WaitMilliseconds(300);
    EXPECT_TRUE(reports.statuses.empty());
    EXPECT_EQ(FindCapturePrompt(), prompt);
    EXPECT_NE(GetCapture(), CloseImageOf(prompt)) << "the mouse is given back";
    ClickCloseImage(prompt, 9, 9);
    ASSERT_TRUE(PumpUntil(reports, 1));
    EXPECT_EQ(reports.statuses, std::vector<std::wstring>{L"cancel"});
}

// The display takes another size after the screen was grabbed, while the user selects: the frozen
// picture no longer fits the screen, and the capture ends as a cancel with the clipboard kept.
TEST_F(CaptureOnThePageThread, ADisplayResizedBetweenGrabAndSelectionCancels) {
    const std::optional<DEVMODEW> other = OtherDisplaySize();
    if (!other)
        GTEST_SKIP() << "the display offers no other size: the test display (Xvfb) keeps the one mode it was "
                        "started with and resets any mode added to it; CaptureInADesktopOfItsOwn runs this test in "
                        "a virtual desktop, which can change its size";
    PutTextOnTheClipboard();
    DisplayRestorer restore;
    Reports reports;
    ScreenCapture capture(reports.Handler());
    bool selectorShown = false;
    std::optional<LONG> changed;  // the size change's result, once it was asked for and answered
    std::thread user([&] {
        HWND selector = PressStartButton();
        if (!selector) return;
        selectorShown = true;
        changed = ResizeDisplayFromAnotherProgram(*other);
        SelectAndFinish(selector);
    });
    capture.Capture();
    const bool reported = PumpUntil(reports, 1);
    user.join();
    ASSERT_TRUE(selectorShown) << "the selector did not show";
    ASSERT_TRUE(changed.has_value()) << "the program that changes the display's size did not run to its end";
    // The test display may list sizes it cannot take (the prefix keeps the list of a virtual
    // desktop that ran before).
    if (*changed != DISP_CHANGE_SUCCESSFUL)
        GTEST_SKIP() << "the display refused the size it listed (" << *changed
                     << "); CaptureInADesktopOfItsOwn runs this test in a virtual desktop";
    ASSERT_TRUE(reported);
    EXPECT_EQ(reports.statuses, std::vector<std::wstring>{L"cancel"});
    EXPECT_TRUE(ClipboardHas(CF_TEXT));
    EXPECT_FALSE(ClipboardHas(CF_BITMAP));
}

// The test above in a second run of this program inside a virtual desktop of the system's own
// (its size can change, unlike the test display's), read back from that run's report.
TEST(CaptureInADesktopOfItsOwn, ADisplayResizedBetweenGrabAndSelectionCancels) {
    wchar_t self[MAX_PATH + 1] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    wchar_t temp[MAX_PATH + 1] = {};
    ASSERT_GT(GetTempPathW(MAX_PATH + 1, temp), 0u);
    const std::wstring report = std::wstring(temp) + L"own_desktop_report.xml";
    DeleteFileW(report.c_str());  // none there yet, or one of an earlier run
    // A desktop of this run alone (process numbers come round again, and a desktop lingers a
    // moment after its last program).
    const std::wstring desktop =
        L"PelmoraCapture" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(GetTickCount64());
    std::wstring command = L"explorer.exe /desktop=" + desktop + L",1024x768 \"" + self +
                           L"\" --gtest_filter=CaptureOnThePageThread.ADisplayResizedBetweenGrabAndSelectionCancels "
                           L"--gtest_output=xml:" +
                           report;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // The desktop's manager and the run it starts are one job, ended together if the run hangs.
    const UniqueKernelHandle job(CreateJobObjectW(nullptr, nullptr));
    ASSERT_TRUE(job);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job.get(), JobObjectExtendedLimitInformation, &limits, sizeof limits);
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr, nullptr,
                               &startup, &started))
        << GetLastError();
    const UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    EXPECT_TRUE(AssignProcessToJobObject(job.get(), process.get())) << GetLastError();
    ResumeThread(thread.get());
    // A bound, so a run that hangs fails here instead of holding ctest until its timeout.
    if (WaitForSingleObject(process.get(), 120000) != WAIT_OBJECT_0) {
        TerminateJobObject(job.get(), 1);
        FAIL() << "the run in its own desktop did not end";
    }
    std::string xml;
    {
        UniqueFile file(CreateFileW(report.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(file) << "no report of the run in its own desktop";
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) xml.append(buffer, read);
    }
    EXPECT_NE(xml.find("name=\"ADisplayResizedBetweenGrabAndSelectionCancels\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("tests=\"1\" failures=\"0\""), std::string::npos) << xml;
    EXPECT_EQ(xml.find("result=\"skipped\""), std::string::npos) << "the desktop could not change its size\n" << xml;
}

TEST_F(CaptureOnThePageThread, ASecondCaptureIsRefusedAndTheFirstStillFinishes) {
    PutTextOnTheClipboard();
    Reports first, second;
    ScreenCapture running(first.Handler());
    running.Capture();
    ASSERT_NE(FindCapturePrompt(), nullptr);
    {
        ScreenCapture refused(second.Handler());
        refused.Capture();
        EXPECT_TRUE(refused.refused());
        EXPECT_EQ(second.statuses, std::vector<std::wstring>{L"cancel"}) << "reported from inside Capture";
    }
    EXPECT_EQ(CurrentThreadState().captureStatus, L"") << "the running capture's status is untouched";
    std::thread user(StartAndSelect);
    const bool reported = PumpUntil(first, 1);
    user.join();
    ASSERT_TRUE(reported);
    EXPECT_EQ(first.statuses, std::vector<std::wstring>{L"ok"});
    EXPECT_EQ(ClipboardBitmapSize().cx, 100);
}

TEST_F(CaptureOnThePageThread, NoReportAfterTheCaptureObjectIsGone) {
    Reports reports;
    {
        ScreenCapture capture(reports.Handler());
        capture.Capture();
    }
    HWND prompt = FindCapturePrompt();
    ASSERT_NE(prompt, nullptr) << "the prompt goes on without its object";
    PostMessageW(prompt, WM_CLOSE, 0, 0);
    WaitMilliseconds(400);
    EXPECT_TRUE(reports.statuses.empty());
    EXPECT_EQ(FindCapturePrompt(), nullptr);
}

// The prompt in each language, saved as a picture beside the test program for a person to look at.
TEST(CapturePrompt, ShowsTheTextsOfEachLanguageOnTheSkin) {
    SaveBitmapAs saver;
    for (const wchar_t* language : {L"zh-cn", L"zh-tw", L"en"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(language)));
        CurrentThreadState().captureStatus.clear();
        ShowCapturePrompt(language);
        HWND prompt = FindCapturePrompt();
        ASSERT_NE(prompt, nullptr);
        HWND start = FindWindowExW(prompt, nullptr, kThemedButtonClass, nullptr);
        ASSERT_NE(start, nullptr);
        wchar_t caption[64] = {};
        GetWindowTextW(start, caption, 64);
        EXPECT_EQ(caption, PromptTextsFor(language).startButton);

        // The top corners are cut away: the window's region leaves out their outermost pixels.
        UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(GetWindowRgn(prompt, shape.get()), ERROR);
        EXPECT_FALSE(PtInRegion(shape.get(), 0, 0));
        EXPECT_FALSE(PtInRegion(shape.get(), 249, 1));
        EXPECT_TRUE(PtInRegion(shape.get(), 1, 1));
        EXPECT_TRUE(PtInRegion(shape.get(), 125, 109));
        // The shape is the skin's: every pixel but the pure red ones.
        UniqueBitmap skin = LoadPromptPicture(PELMORA_PROMPT_SKIN_BITMAP);
        ASSERT_TRUE(skin);
        int wrong = 0;
        for (int y = 0; y < 110; ++y)
            for (int x = 0; x < 250; ++x)
                if ((PtInRegion(shape.get(), x, y) != FALSE) != (PixelOf(skin.get(), x, y) != RGB(255, 0, 0))) ++wrong;
        EXPECT_EQ(wrong, 0);

        RECT bounds{};
        GetWindowRect(prompt, &bounds);
        EXPECT_EQ(bounds.right - bounds.left, 250);
        EXPECT_EQ(bounds.bottom - bounds.top, 110);
        UpdateWindow(prompt);
        WaitMilliseconds(200);  // lets the screen show what the prompt painted
        UniqueBitmap picture = GrabWindowArea(GetDesktopWindow(), false, bounds.left, bounds.top, 250, 110);
        const std::wstring file = ScreenshotPath(L"capture_prompt_" + std::wstring(language) + L".png");
        EXPECT_TRUE(saver.SavePictureFromHDC(picture.get(), file));

        // Every text of the skin shows its own letters, none of them the font's box for a letter
        // that neither the face nor a face linked to it has.
        const PromptTexts texts = PromptTextsFor(language);
        const PromptFonts fonts = MakePromptFonts();
        ASSERT_TRUE(fonts.title && fonts.button);
        EXPECT_EQ(test::CharactersShownAsMissing(fonts.title.get(), texts.title), L"") << "title";
        EXPECT_EQ(test::CharactersShownAsMissing(PromptHintFont(), texts.hint), L"") << "hint";
        EXPECT_EQ(test::CharactersShownAsMissing(fonts.button.get(), texts.startButton), L"") << "start button";
        // The title on the screen is the one drawn in the title font on the skin.
        UniqueMemoryDc drawing(CreateCompatibleDC(nullptr));
        ASSERT_TRUE(drawing);
        {
            SelectedObject onSkin(drawing.get(), skin.get());
            SelectedObject titleFont(drawing.get(), fonts.title.get());
            SetBkMode(drawing.get(), TRANSPARENT);
            SetTextColor(drawing.get(), RGB(255, 255, 255));
            RECT title{8, 8, 224, 28};
            ASSERT_NE(DrawTextW(drawing.get(), texts.title.c_str(), -1, &title, DT_NOPREFIX | DT_SINGLELINE), 0);
        }
        UniqueMemoryDc shown(CreateCompatibleDC(nullptr));
        ASSERT_TRUE(shown);
        SelectedObject onScreen(shown.get(), picture.get());
        SelectedObject drawnSkin(drawing.get(), skin.get());
        int titleDiffers = 0;
        for (int y = 8; y < 28; ++y)
            for (int x = 8; x < 224; ++x)
                if (GetPixel(shown.get(), x, y) != GetPixel(drawing.get(), x, y)) ++titleDiffers;
        EXPECT_EQ(titleDiffers, 0);

        PostMessageW(prompt, WM_CLOSE, 0, 0);
        for (int waited = 0; waited < 200 && FindCapturePrompt(); ++waited) WaitMilliseconds(10);
        EXPECT_EQ(FindCapturePrompt(), nullptr);
        EXPECT_EQ(CurrentThreadState().captureStatus, L"cancel");
    }
}

// The close image shows its hover picture while the pointer is over it, and its normal one again
// when the pointer moves on over the prompt or leaves the image.
TEST(CapturePrompt, TheCloseImageChangesUnderThePointer) {
    UniqueBitmap normal = LoadPromptPicture(PELMORA_PROMPT_CLOSE_BITMAP);
    UniqueBitmap hover = LoadPromptPicture(PELMORA_PROMPT_CLOSE_HOVER_BITMAP);
    ASSERT_TRUE(normal && hover);
    constexpr int kX = 9, kY = 2;  // above the cross, where the two pictures differ
    ASSERT_NE(PixelOf(normal.get(), kX, kY), PixelOf(hover.get(), kX, kY));
    CurrentThreadState().captureStatus.clear();
    ShowCapturePrompt(L"en");
    HWND prompt = FindCapturePrompt();
    ASSERT_NE(prompt, nullptr);
    HWND close = CloseImageOf(prompt);
    ASSERT_NE(close, nullptr);
    const auto shown = [&] {
        WaitMilliseconds(50);  // lets the image repaint
        UpdateWindow(close);
        WindowDc dc(close);
        return GetPixel(dc.get(), kX, kY);
    };
    EXPECT_EQ(shown(), PixelOf(normal.get(), kX, kY));
    struct Step {
        const char* name;
        HWND window;
        UINT message;
        COLORREF expected;
    } const steps[] = {
        {"over the image", close, WM_MOUSEMOVE, PixelOf(hover.get(), kX, kY)},
        {"on over the background", prompt, WM_NCMOUSEMOVE, PixelOf(normal.get(), kX, kY)},
        {"back over the image", close, WM_MOUSEMOVE, PixelOf(hover.get(), kX, kY)},
        {"off the image", close, WM_MOUSELEAVE, PixelOf(normal.get(), kX, kY)},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        PostMessageW(step.window, step.message, step.message == WM_NCMOUSEMOVE ? HTCAPTION : 0, MAKELPARAM(5, 5));
        EXPECT_EQ(shown(), step.expected);
    }
    PostMessageW(prompt, WM_CLOSE, 0, 0);
    for (int waited = 0; waited < 200 && FindCapturePrompt(); ++waited) WaitMilliseconds(10);
    EXPECT_EQ(FindCapturePrompt(), nullptr);
}

// A press on the prompt's background drags the prompt (the system moves a window by what answers
// as its caption); the close image and the start button are windows of their own that take their
// clicks.
TEST(CapturePrompt, ItsBackgroundDragsAndItsControlsTakeTheirClicks) {
    CurrentThreadState().captureStatus.clear();
    ShowCapturePrompt(L"en");
    HWND prompt = FindCapturePrompt();
    ASSERT_NE(prompt, nullptr);
    struct Case {
        const char* name;
        POINT at;  // in the prompt's client area
        HWND child;
    } const cases[] = {
        {"title band", {100, 10}, nullptr},
        {"body", {20, 90}, nullptr},
        {"close image", {233, 13}, CloseImageOf(prompt)},
        {"start button", {120, 78}, FindWindowExW(prompt, nullptr, kThemedButtonClass, nullptr)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND under = ChildWindowFromPointEx(prompt, c.at, CWP_SKIPINVISIBLE);
        if (c.child) {
            EXPECT_NE(c.child, nullptr);
            EXPECT_EQ(under, c.child);
        } else {
            EXPECT_EQ(under, prompt);
            POINT screen = c.at;
            ClientToScreen(prompt, &screen);
            EXPECT_EQ(SendMessageW(prompt, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y)), HTCAPTION);
        }
    }
    PostMessageW(prompt, WM_CLOSE, 0, 0);
    for (int waited = 0; waited < 200 && FindCapturePrompt(); ++waited) WaitMilliseconds(10);
    EXPECT_EQ(FindCapturePrompt(), nullptr);
}

TEST(CaptureOnOtherThreads, AThreadWithoutAMessageLoopGetsAClearError) {
    for (const DWORD model : {DWORD{0}, DWORD{COINIT_MULTITHREADED}}) {
        SCOPED_TRACE(model);
        std::optional<HRESULT> code;
        std::wstring description;
        std::thread worker([&] {
            std::optional<ComApartment> apartment;
            if (model == COINIT_MULTITHREADED) apartment.emplace(COINIT_MULTITHREADED);
            Reports reports;
            ScreenCapture capture(reports.Handler());
            try {
                capture.Capture();
            } catch (const WinError& error) {
                code = error.code();
                description = error.description();
            }
        });
        worker.join();
        ASSERT_TRUE(code.has_value());
        EXPECT_EQ(*code, RPC_E_WRONG_THREAD);
        EXPECT_NE(description.find(L"message loop"), std::wstring::npos) << description;
        EXPECT_EQ(FindCapturePrompt(), nullptr) << "no prompt was shown";
    }
}
