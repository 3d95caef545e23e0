#include "tests/doubles/office_automation/page_pictures.h"

#include <windows.h>

#include <optional>
#include <string>

#include "common/win/owners.h"
#include "tests/doubles/office_automation/support/solid_bitmap.h"

namespace office_double {

namespace {

using pelmora::ClipboardScope;
using pelmora::UniqueBitmap;
using pelmora::UniqueBrush;
using pelmora::UniqueEnhMetaFile;
using pelmora::WindowDc;

constexpr int kHeight = 80;

// A clipboard owner of its own: data set under no owner window may be refused. It is kept for
// the life of the process: the double may be unloaded while the thread runs on, and nothing of
// it may be left to run at the thread's end.
HWND ClipboardOwner() {
    thread_local HWND window =
        CreateWindowExW(0, L"STATIC", L"Office double", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return window;
}

UniqueEnhMetaFile PageMetafile(int page, int width) {
    HDC dc = nullptr;
    {
        const WindowDc screen(nullptr);
        if (!screen) return UniqueEnhMetaFile();
        const int dpiX = GetDeviceCaps(screen.get(), LOGPIXELSX);
        const int dpiY = GetDeviceCaps(screen.get(), LOGPIXELSY);
        RECT frame{0, 0, MulDiv(width, 2540, dpiX), MulDiv(kHeight, 2540, dpiY)};  // hundredths of a millimetre
        dc = CreateEnhMetaFileW(screen.get(), nullptr, &frame, L"Office double\0Page\0");
    }
    if (!dc) return UniqueEnhMetaFile();
    // What is drawn is a picture for the tests to find; a step that fails leaves it plainer.
    const UniqueBrush blue(CreateSolidBrush(RGB(0, 0, 255)));
    const RECT all{0, 0, width, kHeight};
    if (blue) FillRect(dc, &all, blue.get());
    const std::wstring label = L"Page " + std::to_wstring(page);
    TextOutW(dc, 4, 4, label.c_str(), static_cast<int>(label.size()));
    // Closing the recording gives the metafile and ends the device context.
    return UniqueEnhMetaFile(CloseEnhMetaFile(dc));
}

}  // namespace

bool PutPagePicture(int page) {
    const int width = 100 + 10 * page;
    std::optional<ClipboardScope> clipboard;
    for (int attempt = 0; attempt < 20; ++attempt) {
        clipboard.emplace(ClipboardOwner());
        if (*clipboard) break;
        clipboard.reset();
        Sleep(10);
    }
    if (!clipboard) return false;
    EmptyClipboard();  // fails only for a clipboard not opened, which it is
    // The clipboard owns what it took; what it refused goes with its owner here.
    if (UniqueEnhMetaFile metafile = PageMetafile(page, width)) {
        if (SetClipboardData(CF_ENHMETAFILE, metafile.get())) metafile.release();
    }
    if (UniqueBitmap bitmap{pelmora::testing::SolidBitmap(width, kHeight, RGB(255, 0, 0))}) {
        if (SetClipboardData(CF_BITMAP, bitmap.get())) bitmap.release();
    }
    return true;
}

}  // namespace office_double
