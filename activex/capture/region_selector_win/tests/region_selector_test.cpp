// The selector driven by mouse messages posted to its window, as the user's input would arrive.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "activex/capture/prompt/prompt_texts.h"
#include "activex/capture/region_selector_win/region_selector.h"
#include "activex/capture/region_selector_win/selector_cursor.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

using namespace pelmora;

namespace {

// The picture is far smaller than a real screen, so the tests can tell its edges from the
// monitor's. It is wider than 255, so red wraps in Gradient: column 266 has the red of column 10.
constexpr SIZE kFrozen{320, 240};

// A bitmap whose pixel (x, y) is RGB(x, y, 7) (x and y below 256).
UniqueBitmap Gradient(SIZE size) {
    // The bitmap is made compatible with the screen, not with the memory context: a fresh memory
    // context holds a monochrome bitmap, and a bitmap made to match it would lose the colours.
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), size.cx, size.cy));
    SelectedObject selected(dc.get(), bitmap.get());
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) SetPixelV(dc.get(), x, y, RGB(x & 255, y & 255, 7));
    return bitmap;
}

// One message to post. For mouse messages x and y are client coordinates and `keys` the buttons
// held; the display test reuses the same fields for WM_DISPLAYCHANGE, with the colour depth in
// `keys` and the new width and height in x and y.
struct Input {
    UINT message;
    WPARAM keys;
    int x, y;
};

// Waits (a bounded number of tries) for the selector window, then posts the input to it. When the
// window is still there long after the input, the selector ignored it: `ignored` is set and the
// window closed, so the test fails instead of waiting for ever.
std::thread PostWhenShown(std::vector<Input> inputs, bool& ignored) {
    // The inputs are copied because the parameter dies when this function returns, while the
    // thread still runs. `ignored` is a reference, so the caller must join the thread before
    // reading it or letting it go out of scope.
    return std::thread([inputs, &ignored] {
        HWND window = nullptr;
        // Up to 200 tries of 25 ms, about five seconds. If no window shows up, nothing is posted
        // and `ignored` stays false.
        for (int attempt = 0; attempt < 200 && !window; ++attempt) {
            window = FindWindowW(nullptr, kRegionSelectorTitle);
            if (!window) Sleep(25);
        }
        if (!window) return;
        // Posted messages keep their order in the window's queue. Windows does not turn posted
        // clicks into double-clicks, so WM_LBUTTONDBLCLK has to be in the list itself.
        for (const Input& in : inputs) PostMessageW(window, in.message, in.keys, MAKELPARAM(in.x, in.y));
        // About 30 seconds for the window to go away, counted from the last posted input.
        for (int attempt = 0; attempt < 1200 && IsWindow(window); ++attempt) Sleep(25);
        if (IsWindow(window)) {
            ignored = true;
            PostMessageW(window, WM_CLOSE, 0, 0);
        }
    });
}

// ASSERT_TRUE needs a void function and leaves only this one: when the clipboard does not open,
// the test is marked failed but the caller goes on.
void EmptyTheClipboard() {
    ClipboardScope open;
    ASSERT_TRUE(open);
    EmptyClipboard();
}

// `present` stays false both when the clipboard cannot be opened and when it holds no bitmap.
struct ClipboardPicture {
    bool present = false;
    LONG width = 0, height = 0;
    uint32_t first = 0;  // 0xRRGGBB of the top-left pixel
};

ClipboardPicture ReadClipboard() {
    ClipboardPicture picture;
    ClipboardScope open;
    if (!open) return picture;
    // The handle belongs to the clipboard, so it is not put in an owner, and it is read while the
    // clipboard is still open.
    const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
    if (!bitmap) return picture;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    picture.present = true;
    picture.width = info.bmWidth;
    picture.height = info.bmHeight;
    // Rows are asked for from the top down, so element 0 of the buffer is the top-left pixel and
    // not the bottom-left one.
    BITMAPINFO header = TopDownBitmapInfo(info.bmWidth, info.bmHeight);
    std::vector<uint32_t> pixels(static_cast<size_t>(info.bmWidth) * info.bmHeight);
    WindowDc screen(nullptr);
    GetDIBits(screen.get(), bitmap, 0, info.bmHeight, pixels.data(), &header, DIB_RGB_COLORS);
    // The top byte of a 32-bit pixel carries no colour and is masked off before comparing.
    picture.first = pixels.empty() ? 0 : pixels[0] & 0xFFFFFF;
    return picture;
}

// The selector blocks this thread in its message loop while the poster thread feeds it. The join
// comes before `ignored` is read. That check matters for the cancel tests: a selector closed for
// ignoring its input also returns kCancel and would otherwise pass.
SelectorResult RunWithInput(const std::vector<Input>& inputs) {
    UniqueBitmap frozen = Gradient(kFrozen);
    bool ignored = false;
    std::thread poster = PostWhenShown(inputs, ignored);
    const SelectorResult result = RunRegionSelector(frozen.get(), kFrozen, L"en");
    poster.join();
    EXPECT_FALSE(ignored) << "the selector did not end on this input";
    return result;
}

// A drag from (10, 20) to (110, 70), then a double-click inside it at (50, 40) in the order
// Windows sends one: down, up, double-click, up. The drag has two moves so that a test can insert
// a message between them while the button is down.
const std::vector<Input> kDragAndDoubleClick = {
    {WM_MOUSEMOVE, 0, 5, 5},
    {WM_LBUTTONDOWN, MK_LBUTTON, 10, 20},
    {WM_MOUSEMOVE, MK_LBUTTON, 60, 45},
    {WM_MOUSEMOVE, MK_LBUTTON, 110, 70},
    {WM_LBUTTONUP, 0, 110, 70},
    {WM_LBUTTONDOWN, MK_LBUTTON, 50, 40},
    {WM_LBUTTONUP, 0, 50, 40},
    {WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 40},
    {WM_LBUTTONUP, 0, 50, 40},
};

}  // namespace

// The size is the difference of the drag's corners, 110 - 10 = 100 by 70 - 20 = 50, and the
// gradient proves the position: pixel (10, 20) is 0x0A1407.
TEST(RegionSelector, DragAndDoubleClickPutTheRegionOnTheClipboard) {
    EmptyTheClipboard();
    EXPECT_EQ(RunWithInput(kDragAndDoubleClick), SelectorResult::kOk);
    const ClipboardPicture picture = ReadClipboard();
    ASSERT_TRUE(picture.present);
    EXPECT_EQ(picture.width, 100);
    EXPECT_EQ(picture.height, 50);
    EXPECT_EQ(picture.first, (10u << 16) | (20u << 8) | 7u) << "the first pixel is the screen's (10, 20)";
    EXPECT_EQ(FindWindowW(nullptr, kRegionSelectorTitle), nullptr) << "the window is gone";
}

// Another program holds the clipboard when the user finishes: for a moment (the selection waits
// for it and reaches the clipboard), or for longer than the selection waits (the selection ends
// as a failure of its own, never as a cancel, and the holder's content stays).
TEST(RegionSelector, ABusyClipboardIsWaitedForAndNeverACancel) {
    struct Case {
        const char* name;
        bool heldToTheEnd;  // else given back a moment after the double-click
    } const cases[] = {{"held for a moment", false}, {"held to the end", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTheClipboard();
        UniqueBitmap frozen = Gradient(kFrozen);
        bool ignored = false;
        bool held = false;
        // The selector has to run on the test's thread, so this second thread plays the other
        // program. It takes the clipboard before posting any input, so the selection cannot finish
        // while the clipboard is still free.
        std::thread holder([&] {
            HWND window = nullptr;
            for (int attempt = 0; attempt < 200 && !window; ++attempt) {
                window = FindWindowW(nullptr, kRegionSelectorTitle);
                if (!window) Sleep(25);
            }
            if (!window) return;
            // Optional, so that the clipboard can be given back early by reset(). It is opened and
            // closed on this same thread, since an open clipboard belongs to the thread that
            // opened it.
            std::optional<ClipboardScope> open;
            open.emplace();  // this thread holds the clipboard, as another program would
            held = static_cast<bool>(*open);
            for (const Input& in : kDragAndDoubleClick)
                PostMessageW(window, in.message, in.keys, MAKELPARAM(in.x, in.y));
            if (!c.heldToTheEnd) {
                Sleep(150);
                open.reset();
            }
            // Ends once the window is hidden or destroyed. In the held case `open` lives until the
            // lambda returns, so the clipboard stays taken for as long as the window is visible,
            // within the 30 second bound.
            for (int attempt = 0; attempt < 1200 && IsWindowVisible(window); ++attempt) Sleep(25);
            if (IsWindowVisible(window)) {
                ignored = true;
                PostMessageW(window, WM_CLOSE, 0, 0);
            }
        });
        std::wstring failure;
        const SelectorResult result = RunRegionSelector(frozen.get(), kFrozen, L"en", &failure);
        holder.join();
        // Asserted only after the join: a fatal assertion returns from the test, and destroying a
        // thread that is still joinable ends the process. `held` is also false when the window
        // never appeared.
        ASSERT_TRUE(held);
        EXPECT_FALSE(ignored);
        EXPECT_NE(result, SelectorResult::kCancel) << "the user finished the selection";
        if (c.heldToTheEnd) {
            EXPECT_EQ(result, SelectorResult::kFailed);
            EXPECT_NE(failure.find(L"Clipboard"), std::wstring::npos) << failure;
            // The holder put nothing on the clipboard, so it must still be as empty as
            // EmptyTheClipboard left it.
            EXPECT_FALSE(ReadClipboard().present);
        } else {
            EXPECT_EQ(result, SelectorResult::kOk);
            EXPECT_EQ(failure, L"");
            EXPECT_EQ(ReadClipboard().width, 100);
        }
    }
}

// The drag runs from the bottom-right corner to the top-left one; the region must still start at
// (10, 20) with a positive width. The double-click message comes without the first click before
// it, so it has to be enough by itself.
TEST(RegionSelector, CrossedDragGivesTheSameRegion) {
    EmptyTheClipboard();
    const std::vector<Input> inputs = {
        {WM_LBUTTONDOWN, MK_LBUTTON, 110, 70},  {WM_MOUSEMOVE, MK_LBUTTON, 10, 20}, {WM_LBUTTONUP, 0, 10, 20},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 40}, {WM_LBUTTONUP, 0, 50, 40},
    };
    EXPECT_EQ(RunWithInput(inputs), SelectorResult::kOk);
    const ClipboardPicture picture = ReadClipboard();
    EXPECT_EQ(picture.width, 100);
    EXPECT_EQ(picture.first, (10u << 16) | (20u << 8) | 7u);
}

// The edge meant is that of the frozen picture: from (300, 200) to 320 x 240 leaves 20 x 40,
// however far the pointer goes. The double-click at (310, 220) lies inside that remainder.
TEST(RegionSelector, DragOffTheScreenStopsAtItsEdge) {
    EmptyTheClipboard();
    const std::vector<Input> inputs = {
        {WM_LBUTTONDOWN, MK_LBUTTON, 300, 200},
        {WM_MOUSEMOVE, MK_LBUTTON, 2000, 1500},
        {WM_LBUTTONUP, 0, 2000, 1500},
        {WM_LBUTTONDBLCLK, MK_LBUTTON, 310, 220},
        {WM_LBUTTONUP, 0, 310, 220},
    };
    EXPECT_EQ(RunWithInput(inputs), SelectorResult::kOk);
    const ClipboardPicture picture = ReadClipboard();
    EXPECT_EQ(picture.width, 20);
    EXPECT_EQ(picture.height, 40);
}

// No thread posts input here, so both calls must return without waiting for the user; a selector
// that opened its window would hang the test.
TEST(RegionSelector, NothingToShowIsACancel) {
    EXPECT_EQ(RunRegionSelector(nullptr, kFrozen, L"en"), SelectorResult::kCancel);
    UniqueBitmap frozen = Gradient(kFrozen);
    EXPECT_EQ(RunRegionSelector(frozen.get(), SIZE{0, 10}, L"en"), SelectorResult::kCancel);
}

TEST(RegionSelector, CancelsWithoutTouchingTheClipboard) {
    struct Case {
        const char* name;
        std::vector<Input> inputs;
    };
    // A click without a drag leaves a selection with no area, and a drag along one row leaves one
    // of zero height; neither counts as something to finish, so the later click cancels.
    const Case cases[] = {
        {"right-click without a selection", {{WM_RBUTTONDOWN, MK_RBUTTON, 40, 40}, {WM_RBUTTONUP, 0, 40, 40}}},
        {"double-click without a selection",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 40, 40}, {WM_LBUTTONUP, 0, 40, 40}, {WM_LBUTTONDBLCLK, MK_LBUTTON, 40, 40}}},
        {"right-click on the lines of a click without a drag",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 40, 40},
          {WM_LBUTTONUP, 0, 40, 40},
          {WM_RBUTTONDOWN, MK_RBUTTON, 40, 40},
          {WM_RBUTTONUP, 0, 40, 40}}},
        {"double-click beside a click without a drag",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 40, 40},
          {WM_LBUTTONUP, 0, 40, 40},
          {WM_LBUTTONDOWN, MK_LBUTTON, 90, 90},
          {WM_LBUTTONUP, 0, 90, 90},
          {WM_LBUTTONDBLCLK, MK_LBUTTON, 90, 90}}},
        {"a selection of zero height",
         {{WM_LBUTTONDOWN, MK_LBUTTON, 10, 20},
          {WM_MOUSEMOVE, MK_LBUTTON, 110, 20},
          {WM_LBUTTONUP, 0, 110, 20},
          {WM_LBUTTONDBLCLK, MK_LBUTTON, 50, 100},
          {WM_LBUTTONUP, 0, 50, 100}}},
        {"the window closed", {{WM_CLOSE, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied before each case, so a bitmap found afterwards can only have been put there
        // during the run.
        EmptyTheClipboard();
        EXPECT_EQ(RunWithInput(c.inputs), SelectorResult::kCancel);
        EXPECT_FALSE(ReadClipboard().present);
    }
}

// The system's notice that the display changed (what a resolution change sends every top-level
// window) arrives in the middle of a selection: another size ends the capture as a cancel, a
// notice that keeps the size (a new colour depth) leaves the selection going.
TEST(RegionSelector, ADisplayOfAnotherSizeWhileSelectingCancels) {
    // The notice is measured against the real screen, not against kFrozen: on a 1920 x 1080
    // display the cases send 1696 x 912, 2176 x 1080 and 1920 x 1080. The second changes the width
    // alone, so comparing only heights would not pass.
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* name;
        int width, height;
        SelectorResult result;
    } const cases[] = {
        {"smaller", width - 224, height - 168, SelectorResult::kCancel},
        {"wider", width + 256, height, SelectorResult::kCancel},
        {"the same size", width, height, SelectorResult::kOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EmptyTheClipboard();
        std::vector<Input> inputs = kDragAndDoubleClick;
        // Index 3 is the drag's second move, so the notice arrives with the button down and the
        // selection half drawn. In the kOk case the rest of the drag must still give the full
        // width of 100.
        inputs.insert(inputs.begin() + 3, Input{WM_DISPLAYCHANGE, 16, c.width, c.height});
        EXPECT_EQ(RunWithInput(inputs), c.result);
        const ClipboardPicture picture = ReadClipboard();
        EXPECT_EQ(picture.present, c.result == SelectorResult::kOk);
        if (picture.present) {
            EXPECT_EQ(picture.width, 100);
        }
    }
}

TEST(RegionSelector, ItsArrowPointsWithItsTip) {
    UniqueIcon arrow = MakeSelectorCursor();
    ASSERT_TRUE(arrow);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(arrow.get(), &info));
    // Both bitmaps are the caller's to delete, hence the owners. A monochrome cursor has no colour
    // bitmap, and its mask holds both planes.
    UniqueBitmap mask(info.hbmMask), colour(info.hbmColor);  // GetIconInfo hands out copies
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 6u);
    EXPECT_EQ(info.yHotspot, 5u);
    BITMAP planes{};
    ASSERT_TRUE(GetObjectW(mask.get(), sizeof planes, &planes));
    EXPECT_EQ(planes.bmWidth, 32);
    EXPECT_EQ(planes.bmHeight, 64) << "a monochrome cursor: AND plane above XOR plane";
}
