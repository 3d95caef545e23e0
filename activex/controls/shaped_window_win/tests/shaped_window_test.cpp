// Windows shaped by their pictures: the region is exactly the picture's pixels that are not of
// the mask colour, placed on the client area, which takes the picture's size; the ways a window
// keeps or loses its shape; the background's drag; one piece per window.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "activex/capture/prompt_pictures/prompt_picture_ids.h"
#include "activex/controls/shaped_window_win/shaped_window.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

using namespace pelmora;

namespace {

constexpr Rgb kRed = MakeRgb(255, 0, 0);
constexpr Rgb kBlue = MakeRgb(0, 0, 255);
constexpr Rgb kWhite = MakeRgb(255, 255, 255);

// A top-down 32-bit picture drawn by `pixelAt`.
UniqueBitmap MakePicture(int width, int height, const std::function<Rgb(int, int)>& pixelAt) {
    BITMAPINFO info = TopDownBitmapInfo(width, height);
    void* bits = nullptr;
    UniqueBitmap picture(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!picture) return picture;
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixelAt(x, y);
            pixels[y * width + x] = (RedOf(c) << 16) | (GreenOf(c) << 8) | BlueOf(c);
        }
    return picture;
}

// A 160 x 90 picture (wider than the least width of a captioned window): red top corners, a red
// hole at (10..14, 10..14) and a blue band at row 20.
Rgb Holed(int x, int y) {
    if (y + (x < 80 ? x : 159 - x) <= 2) return kRed;
    if (x >= 10 && x < 15 && y >= 10 && y < 15) return kRed;
    return y == 20 ? kBlue : kWhite;
}

Rgb PixelOf(HBITMAP picture, int x, int y) {
    UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    SelectedObject selected(dc.get(), picture);
    const COLORREF c = GetPixel(dc.get(), x, y);
    return MakeRgb(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A plain window of `style`, 300 x 200 before it is shaped, never shown.
UniqueWindow MakeWindow(DWORD style) {
    static const ATOM plain = [] {
        WNDCLASSEXW windowClass{sizeof windowClass};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmoraShapedWindowTest";
        return RegisterClassExW(&windowClass);
    }();
    EXPECT_NE(plain, 0);
    return UniqueWindow(CreateWindowExW(0, L"PelmoraShapedWindowTest", L"shaped", style, 50, 60, 300, 200, nullptr,
                                        nullptr, GetModuleHandleW(nullptr), nullptr));
}

bool HasShape(HWND window) {
    UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    return GetWindowRgn(window, region.get()) != ERROR;
}

// Every pixel of the picture: in the window's region exactly when it is not of `mask`, at the
// client area's place in the window.
void ExpectShapeOfPicture(HWND window, HBITMAP picture, Rgb mask) {
    UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(window, region.get()), ERROR) << "the window has a shape";
    RECT outer{};
    POINT client{0, 0};
    GetWindowRect(window, &outer);
    ClientToScreen(window, &client);
    const int dx = client.x - outer.left, dy = client.y - outer.top;
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    int wrong = 0;
    for (int y = 0; y < info.bmHeight; ++y)
        for (int x = 0; x < info.bmWidth; ++x)
            if ((PtInRegion(region.get(), dx + x, dy + y) != FALSE) != (PixelOf(picture, x, y) != mask) && ++wrong < 5)
                ADD_FAILURE() << "pixel " << x << "," << y;
    EXPECT_EQ(wrong, 0);
    RECT box{};
    GetRgnBox(region.get(), &box);
    EXPECT_GE(box.left, dx);
    EXPECT_GE(box.top, dy);
    EXPECT_LE(box.right, dx + info.bmWidth);
    EXPECT_LE(box.bottom, dy + info.bmHeight);
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

}  // namespace

TEST(ShapedWindow, TakesThePicturesShapeOnItsClientArea) {
    UniqueBitmap holed = MakePicture(160, 90, Holed);
    UniqueBitmap skin(
        static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(PELMORA_PROMPT_SKIN_BITMAP),
                                        IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
    ASSERT_TRUE(holed && skin);
    struct Case {
        const char* name;
        DWORD style;
        HBITMAP picture;
        int width, height;
    } const cases[] = {
        {"popup, holed", WS_POPUP, holed.get(), 160, 90},
        {"captioned frame, holed", WS_OVERLAPPEDWINDOW, holed.get(), 160, 90},
        {"popup, the prompt's skin", WS_POPUP, skin.get(), 250, 110},
        {"captioned frame, the prompt's skin", WS_OVERLAPPEDWINDOW, skin.get(), 250, 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniqueWindow window = MakeWindow(c.style);
        ASSERT_TRUE(window);
        ShapedWindowSettings settings;
        settings.maskColour = kRed;
        ShapedWindow shaped(window.get(), c.picture, settings);
        EXPECT_FALSE(shaped.disabled());
        const SIZE client = ClientSize(window.get());
        EXPECT_EQ(client.cx, c.width);
        EXPECT_EQ(client.cy, c.height);
        ExpectShapeOfPicture(window.get(), c.picture, kRed);
    }
}

TEST(ShapedWindow, KeepsItsRectangleWhenItCannotBeShaped) {
    UniqueBitmap holed = MakePicture(160, 90, Holed);
    UniqueBitmap allRed = MakePicture(8, 8, [](int, int) { return kRed; });
    struct Case {
        const char* name;
        HBITMAP picture;
        bool transparent;
    } const cases[] = {
        {"no picture", nullptr, true},
        {"shaping off", holed.get(), false},
        {"every pixel of the mask colour", allRed.get(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniqueWindow window = MakeWindow(WS_POPUP);
        // A shape from before is taken away.
        SetWindowRgn(window.get(), CreateRectRgn(0, 0, 5, 5), FALSE);
        ASSERT_TRUE(HasShape(window.get()));
        ShapedWindowSettings settings;
        settings.maskColour = kRed;
        settings.transparent = c.transparent;
        ShapedWindow shaped(window.get(), c.picture, settings);
        EXPECT_FALSE(HasShape(window.get()));
    }
}

TEST(ShapedWindow, SettingsChangeTheShapeWhenTheyShould) {
    UniqueBitmap holed = MakePicture(160, 90, Holed);
    UniqueWindow window = MakeWindow(WS_POPUP);
    ShapedWindowSettings settings;
    settings.maskColour = kRed;
    ShapedWindow shaped(window.get(), holed.get(), settings);
    ExpectShapeOfPicture(window.get(), holed.get(), kRed);

    // A new mask colour waits for the next refresh or activation.
    shaped.SetMaskColour(kBlue);
    ExpectShapeOfPicture(window.get(), holed.get(), kRed);
    SendMessageW(window.get(), WM_ACTIVATE, WA_ACTIVE, 0);
    ExpectShapeOfPicture(window.get(), holed.get(), kBlue);
    shaped.SetMaskColour(kRed);
    shaped.Refresh();
    ExpectShapeOfPicture(window.get(), holed.get(), kRed);
    // Being deactivated changes nothing.
    shaped.SetMaskColour(kBlue);
    SendMessageW(window.get(), WM_ACTIVATE, WA_INACTIVE, 0);
    ExpectShapeOfPicture(window.get(), holed.get(), kRed);

    // Shaping off takes the shape away at once, on again brings it back.
    shaped.SetTransparent(false);
    EXPECT_FALSE(HasShape(window.get()));
    shaped.SetTransparent(true);
    ExpectShapeOfPicture(window.get(), holed.get(), kBlue);
}

TEST(ShapedWindow, TheBackgroundDragsByItsSettings) {
    UniqueBitmap holed = MakePicture(160, 90, Holed);
    struct Case {
        int32_t autoDrag;
        bool transparent;
        LRESULT hit;
    } const cases[] = {
        {1, true, HTCAPTION}, {1, false, HTCAPTION}, {2, true, HTCAPTION},
        {2, false, HTCLIENT}, {0, true, HTCLIENT},   {5, true, HTCLIENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "autoDrag " << c.autoDrag << " transparent " << c.transparent);
        UniqueWindow window = MakeWindow(WS_POPUP);
        ShapedWindowSettings settings;
        settings.maskColour = kRed;
        settings.transparent = c.transparent;
        settings.autoDrag = c.autoDrag;
        ShapedWindow shaped(window.get(), holed.get(), settings);
        POINT inside{20, 25};
        ClientToScreen(window.get(), &inside);
        EXPECT_EQ(SendMessageW(window.get(), WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), c.hit);
        // The setting changes the answer at once.
        shaped.SetAutoDrag(c.hit == HTCAPTION ? 0 : 1);
        EXPECT_EQ(SendMessageW(window.get(), WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)),
                  c.hit == HTCAPTION ? HTCLIENT : HTCAPTION);
    }
}

TEST(ShapedWindow, ASecondPieceOnTheSameWindowDoesNothing) {
    UniqueBitmap holed = MakePicture(160, 90, Holed);
    UniqueBitmap allRed = MakePicture(8, 8, [](int, int) { return kRed; });
    UniqueWindow window = MakeWindow(WS_POPUP);
    ShapedWindowSettings settings;
    settings.maskColour = kRed;
    ShapedWindow first(window.get(), holed.get(), settings);
    {
        ShapedWindow second(window.get(), allRed.get(), settings);
        EXPECT_TRUE(second.disabled());
        second.SetTransparent(false);
        second.Refresh();
        ExpectShapeOfPicture(window.get(), holed.get(), kRed);
    }
    // The first still watches the window after the second is gone.
    first.SetMaskColour(kBlue);
    SendMessageW(window.get(), WM_ACTIVATE, WA_ACTIVE, 0);
    ExpectShapeOfPicture(window.get(), holed.get(), kBlue);
}

namespace {

std::vector<WPARAM> gSystemCommands;  // what the menu window below received as WM_SYSCOMMAND

LRESULT CALLBACK RecordSystemCommands(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_SYSCOMMAND) {
        gSystemCommands.push_back(wparam & 0xFFF0);
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// A captioned window (it has a system menu) that records the system commands it gets.
UniqueWindow MakeMenuWindow() {
    static const ATOM registered = [] {
        WNDCLASSEXW windowClass{sizeof windowClass};
        windowClass.lpfnWndProc = RecordSystemCommands;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"PelmoraShapedWindowMenuTest";
        return RegisterClassExW(&windowClass);
    }();
    EXPECT_NE(registered, 0);
    return UniqueWindow(CreateWindowExW(0, L"PelmoraShapedWindowMenuTest", L"menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                        50, 60, 300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr));
}

}  // namespace

// The user answers the popped-up system menu (the popup menu window, found by its class) with a
// key; where the menu showed is noted first.
TEST(ShapedWindow, PopsUpTheSystemMenuAndPostsTheChosenCommand) {
    struct Case {
        const char* name;
        UINT keyMessage;
        WPARAM key;
        UINT command;
    } const cases[] = {
        {"dismissed", WM_KEYDOWN, VK_ESCAPE, 0},
        {"Close by its access key", WM_CHAR, 'c', SC_CLOSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UniqueWindow window = MakeMenuWindow();
        ASSERT_TRUE(window);
        ShapedWindow shaped(window.get(), nullptr);
        gSystemCommands.clear();
        RECT shown{};
        bool ignored = false;
        std::thread user([&] {
            HWND menu = nullptr;
            for (int attempt = 0; attempt < 400 && !menu; ++attempt) {
                menu = FindWindowW(L"#32768", nullptr);
                if (!menu || !IsWindowVisible(menu)) {
                    menu = nullptr;
                    Sleep(10);
                }
            }
            if (menu) {
                GetWindowRect(menu, &shown);
                PostMessageW(menu, c.keyMessage, c.key, 0);
                for (int attempt = 0; attempt < 400 && IsWindowVisible(menu); ++attempt) Sleep(10);
                if (!IsWindowVisible(menu)) return;
            }
            // A menu that never showed or ignored the key: ended here, so the test fails instead
            // of waiting for ever.
            ignored = true;
            EndMenu();
        });
        const UINT command = shaped.PopupSystemMenu(0, 12);  // only x given: y counts as 0
        user.join();
        EXPECT_FALSE(ignored) << "the menu did not show or did not take the key";
        EXPECT_EQ(command, c.command);
        POINT expected{12, 0};
        ClientToScreen(window.get(), &expected);
        EXPECT_EQ(shown.left, expected.x);
        EXPECT_EQ(shown.top, expected.y);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        EXPECT_EQ(gSystemCommands, c.command ? std::vector<WPARAM>{c.command} : std::vector<WPARAM>{});
    }
    // A disabled piece shows no menu.
    UniqueWindow window = MakeMenuWindow();
    ShapedWindow first(window.get(), nullptr);
    ShapedWindow second(window.get(), nullptr);
    EXPECT_EQ(second.PopupSystemMenu(0, 12, 5), 0u);
}

TEST(ShapedWindow, AWindowDestroyedFirstLeavesNothingBehind) {
    UniqueBitmap holed = MakePicture(160, 90, Holed);
    UniqueWindow window = MakeWindow(WS_POPUP);
    ShapedWindow shaped(window.get(), holed.get());
    window.reset();  // the piece outlives its window and must not touch it when it goes
    SUCCEED();
}
