/*
 * Copies a picture from the clipboard into a bitmap that the box owns. Each supported format has
 * its own drawing function, and all of them paint onto a white 32-bit canvas and take the finished
 * bitmap from it. The clipboard's own handles are only read, so the result does not depend on them
 * afterwards. Errors are thrown, and the canvas frees its GDI objects on the way out.
 */
#include "activex/office/word_win/picture_box.h"

#include "activex/core/clipboard_win/clipboard.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

// One inch is 25.4 mm, or 2540 hundredths of a millimetre; at 96 dpi, 2540 units become 96 pixels.
constexpr int kHimetricPerInch = 2540;

// Falls back to 96 dpi in both directions when no screen DC can be had.
struct ScreenResolution {
    int x = 96;
    int y = 96;
    ScreenResolution() {
        if (HDC screen = GetDC(nullptr)) {
            x = GetDeviceCaps(screen, LOGPIXELSX);
            y = GetDeviceCaps(screen, LOGPIXELSY);
            ReleaseDC(nullptr, screen);
        }
    }
};

// A white 32-bit bitmap selected into a memory DC for drawing; gives the bitmap up on Take().
class WhiteCanvas {
public:
    WhiteCanvas(int width, int height) {
        if (width <= 0 || height <= 0) throw WinError(E_FAIL, "The picture has no size");
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows run from the top down.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_) ThrowLastError("CreateDIBSection");
        dc_ = CreateCompatibleDC(nullptr);
        if (!dc_) {
            // A constructor that throws gets no destructor call, so the bitmap has to be deleted
            // here.
            DeleteObject(bitmap_);
            ThrowLastError("CreateCompatibleDC");
        }
        // The DC's original bitmap is kept because ours must be selected out again before it is
        // deleted or handed over.
        previous_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        // A new DIB section is all zeros, which is black, and a metafile may leave parts of its
        // area undrawn.
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    ~WhiteCanvas() {
        if (dc_) {
            SelectObject(dc_, previous_);
            DeleteDC(dc_);
        }
        if (bitmap_) DeleteObject(bitmap_);
    }
    WhiteCanvas(const WhiteCanvas&) = delete;
    WhiteCanvas& operator=(const WhiteCanvas&) = delete;

    HDC dc() const { return dc_; }
    HBITMAP Take() {
        // GDI may batch drawing calls; flushing makes sure the pixels are complete before the
        // bitmap leaves this DC.
        GdiFlush();
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
        dc_ = nullptr;
        HBITMAP bitmap = bitmap_;
        // With both members null the destructor has nothing left to free, and the caller must
        // delete the bitmap.
        bitmap_ = nullptr;
        return bitmap;
    }

private:
    HBITMAP bitmap_ = nullptr;
    HDC dc_ = nullptr;
    HGDIOBJ previous_ = nullptr;
};

HBITMAP DrawBitmap(HBITMAP source, SIZE& size) {
    BITMAP header{};
    if (!GetObjectW(source, sizeof(header), &header)) throw WinError(E_FAIL, "The clipboard bitmap cannot be read");
    size = {header.bmWidth, header.bmHeight};
    WhiteCanvas canvas(size.cx, size.cy);
    HDC sourceDc = CreateCompatibleDC(nullptr);
    if (!sourceDc) ThrowLastError("CreateCompatibleDC");
    HGDIOBJ previous = SelectObject(sourceDc, source);
    // The result is held until the source DC is gone, so a failed copy does not leak it.
    const BOOL copied = BitBlt(canvas.dc(), 0, 0, size.cx, size.cy, sourceDc, 0, 0, SRCCOPY);
    SelectObject(sourceDc, previous);
    DeleteDC(sourceDc);
    if (!copied) ThrowLastError("BitBlt");
    return canvas.Take();
}

HBITMAP DrawEnhancedMetafile(HENHMETAFILE metafile, SIZE& size) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(metafile, sizeof(header), &header)) {
        throw WinError(E_FAIL, "The clipboard metafile cannot be read");
    }
    // A frame 1693 units wide at 96 dpi gives 1693 * 96 / 2540 = 63.99, which MulDiv rounds to 64
    // pixels.
    const ScreenResolution screen;
    // The frame is in hundredths of a millimetre, as HIMETRIC.
    LONG width = MulDiv(header.rclFrame.right - header.rclFrame.left, screen.x, kHimetricPerInch);
    LONG height = MulDiv(header.rclFrame.bottom - header.rclFrame.top, screen.y, kHimetricPerInch);
    if (width <= 0 || height <= 0) {
        // The bounds are in device units and include both edges, hence the added one: 0 to 63 is
        // 64 pixels.
        width = header.rclBounds.right - header.rclBounds.left + 1;
        height = header.rclBounds.bottom - header.rclBounds.top + 1;
    }
    size = {width, height};
    WhiteCanvas canvas(width, height);
    RECT target{0, 0, width, height};
    if (!PlayEnhMetaFile(canvas.dc(), metafile, &target)) ThrowLastError("PlayEnhMetaFile");
    return canvas.Take();
}

HBITMAP DrawMetafilePicture(HANDLE block, SIZE& size) {
    auto* picture = static_cast<METAFILEPICT*>(GlobalLock(block));
    if (!picture) throw WinError(E_FAIL, "The clipboard metafile picture cannot be read");
    // Copying the small structure lets the block be unlocked at once, before any of the throws
    // below. The metafile it names still belongs to the clipboard.
    const METAFILEPICT copy = *picture;
    GlobalUnlock(block);
    if (copy.xExt <= 0 || copy.yExt <= 0 || !copy.hMF) throw WinError(E_FAIL, "The metafile picture has no size");
    const ScreenResolution screen;
    size = {MulDiv(copy.xExt, screen.x, kHimetricPerInch), MulDiv(copy.yExt, screen.y, kHimetricPerInch)};
    WhiteCanvas canvas(size.cx, size.cy);
    // The viewport extent set next only takes effect in these two mapping modes, so the mode must
    // come first.
    SetMapMode(canvas.dc(), copy.mm == MM_ISOTROPIC ? MM_ISOTROPIC : MM_ANISOTROPIC);
    SetViewportExtEx(canvas.dc(), size.cx, size.cy, nullptr);
    if (!PlayMetaFile(canvas.dc(), copy.hMF)) ThrowLastError("PlayMetaFile");
    return canvas.Take();
}

}  // namespace

PictureBox::~PictureBox() { Reset(); }

void PictureBox::Reset() {
    if (image_) DeleteObject(image_);
    image_ = nullptr;
    size_ = {0, 0};
}

void PictureBox::LoadFromClipboard(const Clipboard& clipboard, UINT format) {
    // The old picture goes first, so a load that throws leaves the box empty with a zero size
    // instead of showing the previous picture.
    Reset();
    HANDLE data = clipboard.MemoryHandle(format);
    if (!data) throw WinError(E_FAIL, "The clipboard holds no picture of format " + std::to_string(format));
    SIZE size{0, 0};
    switch (format) {
        case CF_BITMAP: image_ = DrawBitmap(static_cast<HBITMAP>(data), size); break;
        case CF_ENHMETAFILE: image_ = DrawEnhancedMetafile(static_cast<HENHMETAFILE>(data), size); break;
        case CF_METAFILEPICT: image_ = DrawMetafilePicture(data, size); break;
        default: throw WinError(E_INVALIDARG, "Not a picture format: " + std::to_string(format));
    }
    // Set only once drawing has succeeded, so the size and the bitmap agree.
    size_ = size;
}

}  // namespace pelmora
