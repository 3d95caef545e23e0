#pragma once
// What the grab tests share: reading a bitmap's pixels, and windows of known colours on the screen.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"
#include "common/win/win_error.h"
#include "tests/support/unique_name.h"

namespace pelmora::testing {

inline void PumpPending() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// A colour as the 0x00RRGGBB value of a 32-bit pixel.
inline uint32_t PixelOf(COLORREF colour) {
    return (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
}

// The bitmap's pixels as 0x00RRGGBB values, top row first.
inline std::vector<uint32_t> Pixels(HBITMAP bitmap, int width, int height) {
    BITMAPINFO info = TopDownBitmapInfo(width, height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    WindowDc screen(nullptr);
    EXPECT_EQ(GetDIBits(screen.get(), bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS), height);
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// A topmost window of a class of its own, shown without activation and painted by its class brush
// (`colour`) or by `procedure`.
class TestWindow {
public:
    TestWindow(DWORD style, int left, int top, int width, int height, COLORREF colour,
               WNDPROC procedure = DefWindowProcW)
        : className_(UniqueTestName() + L"-" + std::to_wstring(++windowsMade_)), brush_(CreateSolidBrush(colour)) {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hbrBackground = brush_.get();
        windowClass.lpszClassName = className_.c_str();
        ThrowLastErrorIf(!RegisterClassW(&windowClass), L"RegisterClassW");
        window_.reset(ThrowLastErrorIfNull(
            CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className_.c_str(), L"grab test", style, left, top, width,
                            height, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr),
            L"CreateWindowExW"));
        ShowWindow(window_.get(), SW_SHOWNOACTIVATE);
        UpdateWindow(window_.get());
        PumpPending();
    }
    ~TestWindow() {
        window_.reset();
        UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
    }
    HWND get() const { return window_.get(); }

private:
    static inline int windowsMade_ = 0;  // a class of its own for each window of a test
    std::wstring className_;
    UniqueBrush brush_;
    UniqueWindow window_;
};

}  // namespace pelmora::testing
