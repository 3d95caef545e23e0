#include "tests/doubles/office_automation/page_pictures.h"

#include <windows.h>

#include <string>

#include "tests/doubles/office_automation/support/solid_bitmap.h"

namespace office_double {

namespace {

constexpr int kHeight = 80;

// A clipboard owner of its own: data set under no owner window may be refused.
HWND ClipboardOwner() {
    thread_local HWND window = CreateWindowExW(0, L"STATIC", L"Office double", WS_POPUP, 0, 0, 0, 0, nullptr,
                                               nullptr, nullptr, nullptr);
    return window;
}

HENHMETAFILE PageMetafile(int page, int width) {
    HDC screen = GetDC(nullptr);
    const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
    const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    RECT frame{0, 0, MulDiv(width, 2540, dpiX), MulDiv(kHeight, 2540, dpiY)};  // hundredths of a millimetre
    HDC dc = CreateEnhMetaFileW(screen, nullptr, &frame, L"Office double\0Page\0");
    ReleaseDC(nullptr, screen);
    if (!dc) return nullptr;
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT all{0, 0, width, kHeight};
    FillRect(dc, &all, blue);
    DeleteObject(blue);
    const std::wstring label = L"Page " + std::to_wstring(page);
    TextOutW(dc, 4, 4, label.c_str(), static_cast<int>(label.size()));
    return CloseEnhMetaFile(dc);
}

}  // namespace

bool PutPagePicture(int page) {
    const int width = 100 + 10 * page;
    bool opened = false;
    for (int attempt = 0; attempt < 20 && !(opened = OpenClipboard(ClipboardOwner())); ++attempt) Sleep(10);
    if (!opened) return false;
    EmptyClipboard();
    if (HENHMETAFILE metafile = PageMetafile(page, width)) SetClipboardData(CF_ENHMETAFILE, metafile);
    if (HBITMAP bitmap = pelmora::testing::SolidBitmap(width, kHeight, RGB(255, 0, 0))) {
        SetClipboardData(CF_BITMAP, bitmap);
    }
    CloseClipboard();
    return true;
}

}  // namespace office_double
