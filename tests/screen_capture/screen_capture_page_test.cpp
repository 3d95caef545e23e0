// Capture end to end, polled as a page does: the prompt's start button and a selection made by
// posted mouse input on a helper thread, the picture of the region saved and uploaded to the local
// server; the close box and a second capture while one runs answer "cancel", a clipboard held
// elsewhere an error of its own; the library stays loaded while its prompt lives.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

#include "activex/capture/prompt/prompt_texts.h"
#include "activex/capture/prompt_win/capture_prompt_window.h"
#include "activex/controls/themed_button/window_win/themed_button.h"
#include "activex/core/clipboard_win/tests/clipboard_writer.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/com_owners.h"
#include "common/win/owners.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"
#include "tests/support/test_text.h"

using namespace pelmora;
using namespace pelmora::testing;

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

// The user selects (10,20)-(110,70) and double-clicks the selection.
void SelectAndFinish(HWND selector) {
    Post(selector, WM_LBUTTONDOWN, MK_LBUTTON, 10, 20);
    Post(selector, WM_MOUSEMOVE, MK_LBUTTON, 110, 70);
    Post(selector, WM_LBUTTONUP, 0, 110, 70);
    Post(selector, WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 40);
    Post(selector, WM_LBUTTONUP, 0, 50, 40);
}

// The user: presses the prompt's start button, then selects a region and double-clicks it.
void StartAndSelect() {
    if (HWND selector = PressStartButton()) SelectAndFinish(selector);
}

// The page's second Capture, made by its timer once the selector shows (the selector's own message
// loop runs the timer).
struct SecondCall {
    DispatchClient* page = nullptr;
    std::atomic<bool> done{false};
    HRESULT code = E_PENDING;
} g_secondCall;

void CALLBACK CallCaptureWhileSelecting(HWND, UINT, UINT_PTR, DWORD) {
    if (g_secondCall.done || !g_secondCall.page) return;
    HWND selector = FindWindowW(nullptr, kRegionSelectorTitle);
    if (!selector || !IsWindowVisible(selector)) return;
    g_secondCall.code = g_secondCall.page->Call(L"Capture", {L""}).code;
    g_secondCall.done = true;
}

void PutTextOnTheClipboard() {
    ClipboardWriter writer;
    ASSERT_TRUE(writer.Text(L"before the capture"));
}

uint32_t BigEndian32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

class CapturePage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
    }

    DispatchClient NewEditor() {
        DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
        EXPECT_TRUE(editor);
        editor.Put(L"SendUrl", server.Url(L"/upload?id=16"));
        editor.Put(L"LocalExt", L"png|jpg|gif");
        editor.Put(L"LocalSize", L"1000");
        return editor;
    }

    // Polls `property` as the page does (the prompt, the selector and the relay run meanwhile)
    // until it reads other than `unlike`; false when it never does.
    static bool WaitUntilNot(DispatchClient& editor, const wchar_t* property, const std::wstring& unlike) {
        for (int waited = 0; waited < 30000; waited += 20) {
            if (editor.GetText(property) != unlike) return true;
            WaitMilliseconds(20);
        }
        return false;
    }

    std::string Stored(const std::wstring& address) const {
        return ReadAll(server.StorePath(address.substr(address.rfind(L'/') + 1)));
    }

    // The uploaded picture: one PNG of the selected region's size.
    void ExpectTheRegionUploaded(DispatchClient& editor) {
        const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
        ASSERT_EQ(saved.size(), 1u) << editor.GetText(L"Body");
        EXPECT_EQ(editor.GetText(L"Body"), L"<img src=\"" + saved[0] + L"\" border=0><br>");
        const std::string png = Stored(saved[0]);
        ASSERT_GE(png.size(), 24u);
        EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1A\n");
        EXPECT_EQ(BigEndian32(png, 16), 100u) << "width";
        EXPECT_EQ(BigEndian32(png, 20), 50u) << "height";
    }

    ComApartment apartment;
    TestServer server;
};

}  // namespace

TEST_F(CapturePage, ASelectedRegionIsUploadedAsAPicture) {
    DispatchClient editor = NewEditor();
    std::thread user(StartAndSelect);
    const CallResult call = editor.Call(L"Capture", {L""});
    EXPECT_EQ(call.code, S_OK) << call.description;
    EXPECT_EQ(editor.GetText(L"Status"), L"") << "the user has not chosen yet";
    const bool ended = WaitUntilNot(editor, L"Status", L"");
    user.join();
    ASSERT_TRUE(ended);
    EXPECT_EQ(editor.GetText(L"Status"), L"ok");
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    ExpectTheRegionUploaded(editor);
}

TEST_F(CapturePage, TheCloseBoxAnswersCancel) {
    DispatchClient editor = NewEditor();
    const CallResult call = editor.Call(L"Capture", {L"imgtype:gif"});
    EXPECT_EQ(call.code, S_OK) << call.description;
    HWND prompt = FindWindowW(nullptr, kCapturePromptTitle);
    ASSERT_NE(prompt, nullptr);
    HWND close = FindWindowExW(prompt, nullptr, kCapturePromptCloseClass, nullptr);
    ASSERT_NE(close, nullptr);
    Post(close, WM_LBUTTONDOWN, MK_LBUTTON, 9, 9);
    Post(close, WM_LBUTTONUP, 0, 9, 9);
    ASSERT_TRUE(WaitUntilNot(editor, L"Status", L""));
    EXPECT_EQ(editor.GetText(L"Error"), L"cancel");
    EXPECT_EQ(editor.GetText(L"SavedFiles"), L"");
}

// A second Capture while the first one's prompt is open, or while the user selects in it: the page
// is told "cancel", and the screen agrees: the first prompt (and its selection) closes, so no
// picture arrives after the page was told the capture ended.
TEST_F(CapturePage, ASecondCaptureAnswersCancelAndEndsTheFirst) {
    PutTextOnTheClipboard();
    for (const bool whileSelecting : {false, true}) {
        SCOPED_TRACE(whileSelecting ? "while the user selects" : "while the prompt is open");
        DispatchClient editor = NewEditor();
        ASSERT_EQ(editor.Call(L"Capture", {L""}).code, S_OK);
        std::thread user;
        if (!whileSelecting) {
            ASSERT_EQ(editor.Call(L"Capture", {L""}).code, S_OK);
        } else {
            // The page's polling timer calls Capture again while the selector runs modally; the
            // user, who has not seen anything change, goes on and finishes the selection.
            g_secondCall.page = &editor;
            g_secondCall.done = false;
            user = std::thread([] {
                HWND selector = PressStartButton();
                if (!selector) return;
                for (int waited = 0; waited < 400 && !g_secondCall.done; ++waited) Sleep(25);
                SelectAndFinish(selector);
            });
            const UINT_PTR timer = SetTimer(nullptr, 0, 50, CallCaptureWhileSelecting);
            ASSERT_NE(timer, 0u);
            for (int waited = 0; waited < 10000 && !g_secondCall.done; waited += 20) WaitMilliseconds(20);
            KillTimer(nullptr, timer);
            user.join();
            ASSERT_TRUE(g_secondCall.done) << "the selector did not show";
            EXPECT_EQ(g_secondCall.code, S_OK);
        }
        EXPECT_EQ(editor.GetText(L"Error"), L"cancel") << "refused during the call";
        EXPECT_EQ(editor.GetText(L"Status"), L"ok");
        for (int waited = 0; waited < 3000 && FindWindowW(nullptr, kCapturePromptTitle); waited += 20)
            WaitMilliseconds(20);
        EXPECT_EQ(FindWindowW(nullptr, kCapturePromptTitle), nullptr) << "the first prompt is closed";
        EXPECT_EQ(FindWindowW(nullptr, kRegionSelectorTitle), nullptr);
        // Whatever the user did in the first prompt never reaches the page (a picture that did would
        // start an upload, which clears the error text, and end in SavedFiles).
        for (int waited = 0;
             waited < 5000 && editor.GetText(L"SavedFiles").empty() && editor.GetText(L"Error") == L"cancel";
             waited += 20)
            WaitMilliseconds(20);
        EXPECT_EQ(editor.GetText(L"SavedFiles"), L"");
        EXPECT_EQ(editor.GetText(L"Error"), L"cancel");
        EXPECT_EQ(editor.GetText(L"Status"), L"ok");
        EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP)) << "no picture of the first selection";
        // A prompt left open would refuse the next case's capture.
        if (HWND left = FindWindowW(nullptr, kCapturePromptTitle)) PostMessageW(left, WM_CLOSE, 0, 0);
        for (int waited = 0; waited < 3000 && FindWindowW(nullptr, kCapturePromptTitle); waited += 20)
            WaitMilliseconds(20);
    }
}

// Another program holds the clipboard while the user finishes the selection, longer than the
// selection waits for it: the page reads an error of its own, not the user's "cancel".
TEST_F(CapturePage, AClipboardHeldElsewhereIsAnErrorNotACancel) {
    DispatchClient editor = NewEditor();
    bool held = false;
    std::thread user([&held] {
        HWND selector = PressStartButton();
        if (!selector) return;
        ClipboardScope open;  // this thread holds the clipboard, as another program would
        held = static_cast<bool>(open);
        SelectAndFinish(selector);
        for (int waited = 0; waited < 400 && IsWindowVisible(selector); ++waited) Sleep(25);
    });
    ASSERT_EQ(editor.Call(L"Capture", {L""}).code, S_OK);
    const bool ended = WaitUntilNot(editor, L"Status", L"");
    user.join();
    ASSERT_TRUE(held);
    ASSERT_TRUE(ended);
    const std::wstring error = editor.GetText(L"Error");
    EXPECT_NE(error, L"cancel");
    EXPECT_EQ(error.rfind(L"Capture:", 0), 0u) << ::testing::PrintToString(error);
    EXPECT_EQ(editor.GetText(L"SavedFiles"), L"");
    EXPECT_EQ(FindWindowW(nullptr, kCapturePromptTitle), nullptr);
}

// The page releases the editor while the prompt is open: the prompt goes on, and the library's
// code behind it must stay loaded until it is gone.
TEST_F(CapturePage, TheLibraryStaysLoadedWhileThePromptIsOpen) {
    {
        DispatchClient editor = NewEditor();
        ASSERT_EQ(editor.Call(L"Capture", {L""}).code, S_OK);
    }
    using CanUnload = HRESULT(STDAPICALLTYPE*)();
    HMODULE library = GetModuleHandleW(L"Pelmora5.dll");
    ASSERT_NE(library, nullptr);
    const auto canUnload =
        reinterpret_cast<CanUnload>(reinterpret_cast<void*>(GetProcAddress(library, "DllCanUnloadNow")));
    ASSERT_NE(canUnload, nullptr);
    HWND prompt = FindWindowW(nullptr, kCapturePromptTitle);
    ASSERT_NE(prompt, nullptr) << "the prompt outlives the editor";
    EXPECT_EQ(canUnload(), S_FALSE) << "a live prompt runs the library's code";
    PostMessageW(prompt, WM_CLOSE, 0, 0);
    for (int waited = 0; waited < 3000 && FindWindowW(nullptr, kCapturePromptTitle); waited += 20) WaitMilliseconds(20);
    ASSERT_EQ(FindWindowW(nullptr, kCapturePromptTitle), nullptr);
    bool unloadable = false;
    for (int waited = 0; waited < 3000 && !unloadable; waited += 20) {
        unloadable = canUnload() == S_OK;
        if (!unloadable) WaitMilliseconds(20);
    }
    EXPECT_TRUE(unloadable) << "nothing of the library is left";
}
