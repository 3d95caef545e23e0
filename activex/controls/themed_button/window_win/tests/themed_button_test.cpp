// The themed button in a window of its own, driven by posted mouse and key messages with the
// pointer really over it (the button watches the pointer leave).
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "activex/controls/drawing/raster_canvas.h"
#include "activex/controls/drawing_win/system_colours.h"
#include "activex/controls/themed_button/face/button_repaint.h"
#include "activex/controls/themed_button/window_win/themed_button.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "tests/support/test_window.h"

using namespace pelmora;

namespace {

// Checks the themed button from the outside: by the notifications its parent receives, by the
// state, value and tooltip it reports, and by the pixels it leaves on screen. The fixture makes a
// fresh host window for each test, whose procedure records the button's notification codes in a
// global list. Tests create a button, feed it input and pump the queue before they look at the
// results. Face tests force a repaint first, then compare screen pixels with the same face drawn
// in memory for the same inputs.
constexpr int kButtonId = 7;
// In the host's client coordinates, 97 x 28 pixels. Both sides exceed the button's 20-pixel
// minimum, so it is created at exactly this size, which the expected face and the pixel loops
// below repeat as plain numbers.
constexpr RECT kPlace{20, 30, 20 + 97, 30 + 28};

// Global because a window procedure has no fixture to write to. Codes stay in order of arrival,
// and a test clears the list between steps to count each step alone.
std::vector<WORD> g_notifications;

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && LOWORD(wparam) == kButtonId) g_notifications.push_back(HIWORD(wparam));
    return DefWindowProcW(window, message, wparam, lparam);
}

class ThemedButton : public ::testing::Test {
protected:
    void SetUp() override {
        // Visible and topmost, so that other windows do not readily cover the button: both the
        // pointer and the pixel reads need it exposed.
        host = test::MakeTestWindow(L"PelmoraThemedButtonHost", HostProc, WS_EX_TOPMOST, WS_POPUP | WS_VISIBLE, L"host",
                                    {100, 100, 400, 300});
        ASSERT_TRUE(host);
        g_notifications.clear();
    }

    // The button is a child of the host and goes with it at the latest. Tests that make several in
    // a loop own each one, so the previous button is gone before the next takes the same place.
    HWND Make(const ThemedButtonLook& look) {
        HWND button = CreateThemedButton(host.get(), kButtonId, kPlace, look, nullptr);
        UpdateWindow(host.get());
        return button;
    }

    // The pointer over the button's (x, y), then `messages` posted there, then the queue pumped.
    static void Input(HWND button, std::vector<UINT> messages, int x = 40, int y = 14) {
        POINT at{x, y};
        ClientToScreen(button, &at);
        // The real pointer moves too: a request to be told of the pointer's leaving is answered at
        // once when it is elsewhere, which would end the hot look early.
        SetCursorPos(at.x, at.y);
        for (UINT message : messages) {
            WPARAM keys = message == WM_LBUTTONDOWN ? MK_LBUTTON : 0;
            // Keys are posted straight to the button, so they arrive whether or not it has the
            // focus.
            if (message == WM_KEYDOWN || message == WM_KEYUP)
                PostMessageW(button, message, VK_SPACE, 0);
            else
                PostMessageW(button, message, keys, MAKELPARAM(x, y));
        }
        // Nothing posted is handled until this pump runs. The button sends its notifications from
        // within its handlers, so they are recorded by the time this returns.
        WaitMilliseconds(100);
    }

    // The face the button shows for `in` with the current system colours, drawn on the memory surface.
    static RasterCanvas ExpectedFace(FaceInputs in) {
        in.system = CurrentSystemColours();
        RasterCanvas face(97, 28, in.system.buttonFace, in.system);
        RepaintFace(face, in, RepaintConditions{});
        return face;
    }

    static size_t Count(WORD code) {
        size_t n = 0;
        for (WORD c : g_notifications) n += c == code;
        return n;
    }

    UniqueWindow host;
};

}  // namespace

TEST_F(ThemedButton, ClicksOnlyOnAReleaseInside) {
    HWND button = Make({});
    Input(button, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(Count(kThemedButtonClick), 1u);
    // Moving the real pointer can bring a move message besides the posted one, yet entering is
    // told once.
    EXPECT_EQ(Count(kThemedButtonMouseEnter), 1u);
    EXPECT_EQ(ThemedButtonState(button), kStateHot) << "a click ends in the hot look";

    g_notifications.clear();
    Input(button, {WM_MOUSEMOVE, WM_LBUTTONDOWN});
    EXPECT_EQ(ThemedButtonState(button), kStatePressed);
    // Beyond the 97 x 28 client area, so the release counts as outside although the button itself
    // receives it.
    PostMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(200, 100));  // released off the button
    WaitMilliseconds(100);
    EXPECT_EQ(Count(kThemedButtonClick), 0u);
    EXPECT_NE(GetCapture(), button) << "the mouse is given back after the drag";

    g_notifications.clear();
    Input(button, {WM_KEYDOWN, WM_KEYUP});
    EXPECT_EQ(Count(kThemedButtonClick), 1u) << "Space clicks";
}

TEST_F(ThemedButton, AToggleSwitchedOnByTheMouseStaysPressedWithoutAClick) {
    ThemedButtonLook look;
    look.toggle = true;
    HWND button = Make(look);
    Input(button, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(Count(kThemedButtonClick), 0u);
    EXPECT_TRUE(ThemedButtonValue(button));
    // Painting is what settles the state of a switched-on toggle: the repaint works out the
    // pressed look and stores it back, so a pending paint must run before the state is read.
    UpdateWindow(button);
    EXPECT_EQ(ThemedButtonState(button), kStatePressed) << "drawn pressed while on";
    Input(button, {WM_LBUTTONDOWN, WM_LBUTTONUP});
    // The list was not cleared, so this one click covers both presses: switching on gave none,
    // switching off gave one.
    EXPECT_EQ(Count(kThemedButtonClick), 1u);
    EXPECT_FALSE(ThemedButtonValue(button));
}

TEST_F(ThemedButton, PaintsTheFaceOfItsStyleAndTakesItsShape) {
    for (int32_t style : {0, 5, 7, 10}) {
        SCOPED_TRACE(style);
        ThemedButtonLook look;
        look.style = style;
        UniqueWindow owned(Make(look));
        HWND button = owned.get();
        // Paints before returning, so the pixels read below are current.
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

        FaceInputs in;
        in.style = style;
        const RasterCanvas expected = ExpectedFace(in);

        // GetWindowRgn copies into an existing region, so an empty one is made first. It answers
        // ERROR for a window without a region.
        UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
        ASSERT_NE(GetWindowRgn(button, shape.get()), ERROR) << "the window has the region of its style";
        WindowDc dc(button);
        int differences = 0;
        for (int x = 0; x < 97; x += 3) {
            for (int y : {1, 3, 25, 26}) {                     // rows away from the caption
                // GetPixel gives CLR_INVALID outside the clipping region, which would count as a
                // difference.
                if (!PtInRegion(shape.get(), x, y)) continue;  // cut away by the shape: the host shows there
                differences += GetPixel(dc.get(), x, y) != expected.At(x, y);
            }
        }
        EXPECT_EQ(differences, 0);
        if (style == 5 || style == 7) {
            EXPECT_FALSE(PtInRegion(shape.get(), 0, 0)) << "notched corner";
        }
    }
}

// The caption stands on the face: around its glyphs the face shows through, on every style and
// on faces of the button's own colours. Text is dark here, so a pixel lighter than the face
// behind it is a background the text brought along.
TEST_F(ThemedButton, ItsCaptionStandsOnTheFace) {
    struct Case {
        int32_t style;
        bool useCustomColors;
        Rgb backColor;
    } const cases[] = {
        {0, false, 0},
        {1, false, 0},
        {2, false, 0},
        {3, false, 0},
        {4, false, 0},
        {5, false, 0},
        {6, false, 0},
        {7, false, 0},
        {8, false, 0},
        {9, false, 0},
        {10, false, 0},
        {5, true, Hex(0x3169C6)},
        {7, true, Hex(0x808080)},
        {8, true, Hex(0x3C9A3C)},
        {9, true, Hex(0xF08C28)},
    };
    SetCursorPos(0, 0);  // off the button: it shows its normal look
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "style " << c.style << (c.useCustomColors ? " own colours" : ""));
        ThemedButtonLook look;
        look.style = c.style;
        look.caption = L"Capture";
        look.useCustomColors = c.useCustomColors;
        look.backColor = c.backColor;
        // Same as the back colour, so the expected face does not depend on which of the two a
        // style uses.
        look.highlightColor = c.backColor;
        look.fontColor = 0;
        UniqueWindow owned(Make(look));
        HWND button = owned.get();
        RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);

        FaceInputs in;
        in.style = c.style;
        in.useCustomColors = c.useCustomColors;
        in.backColor = c.backColor;
        in.highlightColor = c.backColor;
        const RasterCanvas face = ExpectedFace(in);

        WindowDc dc(button);
        int dark = 0, lighter = 0;
        for (int y = 6; y < 22; ++y) {  // the caption's rows, inside the face's edges
            for (int x = 8; x < 89; ++x) {
                const COLORREF shown = GetPixel(dc.get(), x, y);
                const Rgb behind = face.At(x, y);
                // Signed difference of one colour channel, negative where the screen is darker.
                // Without the casts the unsigned subtraction would wrap: 0x10 over 0xF0 must give
                // -224.
                const auto over = [&](int shift) {
                    return static_cast<int>((shown >> shift) & 0xFF) - static_cast<int>((behind >> shift) & 0xFF);
                };
                // One channel more than 4 levels lighter is enough; smaller differences are
                // tolerated.
                if (over(0) > 4 || over(8) > 4 || over(16) > 4) ++lighter;
                // Summed over the channels, so faint glyph edges do not count: 30 levels darker in
                // each gives -90, just short, while black on 0x808080 gives -384.
                if (over(0) + over(8) + over(16) < -90) ++dark;
            }
        }
        EXPECT_GT(dark, 0) << "the caption is drawn";
        EXPECT_EQ(lighter, 0) << "pixels round the glyphs lighter than the face";
    }
}

TEST_F(ThemedButton, ItsTooltipLivesWhileThePointerIsOver) {
    struct Case {
        int32_t type;
        bool balloon;
    } const cases[] = {{1, true}, {2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ThemedButtonLook look;
        look.tooltip.text = L"Starts the capture";
        look.tooltip.title = L"Capture";
        look.tooltip.type = c.type;
        UniqueWindow owned(Make(look));
        HWND button = owned.get();
        EXPECT_EQ(ThemedButtonTooltip(button), nullptr);
        Input(button, {WM_MOUSEMOVE});
        // Kept so that the window itself can be checked after the button has dropped its handle.
        HWND tip = ThemedButtonTooltip(button);
        ASSERT_NE(tip, nullptr);
        wchar_t className[64] = {};
        GetClassNameW(tip, className, 64);
        EXPECT_STREQ(className, TOOLTIPS_CLASSW);
        const LONG_PTR style = GetWindowLongPtrW(tip, GWL_STYLE);
        EXPECT_EQ((style & TTS_BALLOON) != 0, c.balloon);
        EXPECT_EQ(SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
        // Posted by hand while the pointer stays put, so the test does not wait for the system to
        // notice a leave.
        PostMessageW(button, WM_MOUSELEAVE, 0, 0);
        WaitMilliseconds(50);
        EXPECT_EQ(ThemedButtonTooltip(button), nullptr);
        EXPECT_FALSE(IsWindow(tip)) << "the tooltip window is gone with the pointer";
    }
}

TEST_F(ThemedButton, DrawsItsIconWhereItsAlignmentPutsIt) {
    // A 16 x 16 icon of one colour: on a 97 x 28 style-5 button aligned left it sits at (3, 6).
    WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap colour(CreateCompatibleBitmap(screen.get(), 16, 16));
    UniqueBitmap mask(CreateBitmap(16, 16, 1, 1, nullptr));
    {
        // Scoped so that the bitmap is out of the memory DC before the icon is made from it.
        SelectedObject selected(dc.get(), colour.get());
        PatBlt(dc.get(), 0, 0, 16, 16, BLACKNESS);
    }
    {
        SelectedObject selected(dc.get(), mask.get());
        // Zero mask bits make the icon opaque everywhere, so its black colour bitmap covers all 16
        // x 16 pixels.
        PatBlt(dc.get(), 0, 0, 16, 16, BLACKNESS);
    }
    ICONINFO parts{TRUE, 0, 0, mask.get(), colour.get()};
    // The system copies both bitmaps into the icon, so they keep their own owners.
    UniqueIcon icon(CreateIconIndirect(&parts));
    ASSERT_TRUE(icon);
    ThemedButtonLook look;
    look.icon.icon = icon.get();
    look.iconAlign = 1;
    // The button keeps only the icon's handle. Declared after the icon, the window is destroyed
    // first and never holds a dead handle.
    UniqueWindow owned(Make(look));
    RedrawWindow(owned.get(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    WindowDc shown(owned.get());
    // Opposite corners of the icon: 3 + 15 = 18 across and 6 + 15 = 21 down. Columns 19 and 2 are
    // the first ones outside it.
    EXPECT_EQ(GetPixel(shown.get(), 3, 6), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(shown.get(), 18, 21), RGB(0, 0, 0));
    EXPECT_NE(GetPixel(shown.get(), 19, 14), RGB(0, 0, 0)) << "right of the icon";
    EXPECT_NE(GetPixel(shown.get(), 2, 14), RGB(0, 0, 0)) << "left of the icon";
}
