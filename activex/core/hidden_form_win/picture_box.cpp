/*
 * Draws a clipboard picture, be it a bitmap, an enhanced metafile or an old metafile picture, onto
 * a white 32-bit bitmap that the picture box then owns. LoadFromClipboard picks the drawing
 * function by format; each one works out the size in pixels, draws on a WhiteCanvas and takes the
 * finished bitmap from it. The clipboard's own handles are only read and never freed here.
 * Failures are thrown as WinError and leave the box empty.
 */
#include "activex/core/hidden_form_win/picture_box.h"

#include <optional>

#include "activex/core/clipboard_win/clipboard.h"
#include "common/win/top_down_bitmap.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

// HIMETRIC units are hundredths of a millimetre and an inch is 25.4 mm. At 96 dots per inch, a
// width of 5080 gives 5080 * 96 / 2540 = 192 pixels.
constexpr int kHimetricPerInch = 2540;

struct ScreenResolution {
    int x = 96;
    int y = 96;
    ScreenResolution() {
        // Without the screen's context the usual resolution stands in.
        if (const WindowDc screen(nullptr); screen) {
            x = GetDeviceCaps(screen.get(), LOGPIXELSX);
            y = GetDeviceCaps(screen.get(), LOGPIXELSY);
        }
    }
};

// A white 32-bit bitmap selected into a memory DC for drawing; gives the bitmap up on Take().
class WhiteCanvas {
public:
    WhiteCanvas(int width, int height) {
        // Checked first, because a negative height would change the row order of a bitmap and a
        // zero size cannot be drawn on.
        if (width <= 0 || height <= 0) throw WinError(E_FAIL, "The picture has no size");
        BITMAPINFO info = TopDownBitmapInfo(width, height);
        void* bits = nullptr;
        bitmap_.reset(ThrowLastErrorIfNull(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0),
                                           L"CreateDIBSection"));
        dc_.reset(ThrowLastErrorIfNull(CreateCompatibleDC(nullptr), L"CreateCompatibleDC"));
        selected_.emplace(dc_.get(), bitmap_.get());
        if (!*selected_) throw WinError(E_FAIL, "SelectObject: the canvas cannot take its bitmap");
        // The fill gives the parts a picture leaves undrawn a white ground; a new DIB section
        // starts with zero bytes, which is black.
        RECT all{0, 0, width, height};
        ThrowLastErrorIf(!FillRect(dc_.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), L"FillRect");
    }
    WhiteCanvas(const WhiteCanvas&) = delete;
    WhiteCanvas& operator=(const WhiteCanvas&) = delete;

    HDC dc() const { return dc_.get(); }
    HBITMAP Take() {
        // Drawing calls may wait in the batch: they reach the bitmap before it leaves. A batched
        // call that failed has nothing left to tell here.
        GdiFlush();
        // The bitmap must leave the context before it is handed over, since a bitmap can be
        // selected into only one context at a time. The canvas cannot be drawn on after this.
        selected_.reset();
        dc_.reset();
        return bitmap_.release();
    }

private:
    // Released in reverse order: the bitmap leaves the context, then the context, then the bitmap.
    UniqueBitmap bitmap_;
    UniqueMemoryDc dc_;
    std::optional<SelectedObject> selected_;
};

// Copies the bitmap pixel for pixel, so no screen resolution is involved. size is set before
// drawing, and the caller uses it only if nothing is thrown.
UniqueBitmap DrawBitmap(HBITMAP source, SIZE& size) {
    BITMAP header{};
    if (!GetObjectW(source, sizeof(header), &header)) throw WinError(E_FAIL, "The clipboard bitmap cannot be read");
    size = {header.bmWidth, header.bmHeight};
    WhiteCanvas canvas(size.cx, size.cy);
    const UniqueMemoryDc sourceDc(ThrowLastErrorIfNull(CreateCompatibleDC(nullptr), L"CreateCompatibleDC"));
    {
        // The inner scope takes the clipboard's bitmap out of the context again before the result
        // is returned, also when BitBlt fails.
        const SelectedObject selected(sourceDc.get(), source);
        if (!selected) throw WinError(E_FAIL, "SelectObject: the clipboard bitmap cannot be drawn");
        ThrowLastErrorIf(!BitBlt(canvas.dc(), 0, 0, size.cx, size.cy, sourceDc.get(), 0, 0, SRCCOPY), L"BitBlt");
    }
    return UniqueBitmap(canvas.Take());
}

UniqueBitmap DrawEnhancedMetafile(HENHMETAFILE metafile, SIZE& size) {
    ENHMETAHEADER header{};
    if (!GetEnhMetaFileHeader(metafile, sizeof(header), &header)) {
        throw WinError(E_FAIL, "The clipboard metafile cannot be read");
    }
    const ScreenResolution screen;
    // The frame is in hundredths of a millimetre, as HIMETRIC.
    LONG width = MulDiv(header.rclFrame.right - header.rclFrame.left, screen.x, kHimetricPerInch);
    LONG height = MulDiv(header.rclFrame.bottom - header.rclFrame.top, screen.y, kHimetricPerInch);
    // A frame that is empty or rounds to 0 pixels gives no size, so the bounds are used. They are
    // in device units and include both edges, hence the + 1: from 0 to 99 is 100 pixels.
    if (width <= 0 || height <= 0) {
        width = header.rclBounds.right - header.rclBounds.left + 1;
        height = header.rclBounds.bottom - header.rclBounds.top + 1;
    }
    size = {width, height};
    WhiteCanvas canvas(width, height);
    RECT target{0, 0, width, height};
    ThrowLastErrorIf(!PlayEnhMetaFile(canvas.dc(), metafile, &target), L"PlayEnhMetaFile");
    return UniqueBitmap(canvas.Take());
}

// The block holds a METAFILEPICT, not the metafile itself. The structure is copied under the lock,
// and the metafile handle in it still belongs to the clipboard's data.
UniqueBitmap DrawMetafilePicture(HANDLE block, SIZE& size) {
    METAFILEPICT copy{};
    {
        const GlobalLockScope locked(block);
        if (!locked) throw WinError(E_FAIL, "The clipboard metafile picture cannot be read");
        copy = *static_cast<const METAFILEPICT*>(locked.data());
    }
    // Extents of zero or below give no size in HIMETRIC to convert, so such pictures are refused.
    if (copy.xExt <= 0 || copy.yExt <= 0 || !copy.hMF) throw WinError(E_FAIL, "The metafile picture has no size");
    const ScreenResolution screen;
    size = {MulDiv(copy.xExt, screen.x, kHimetricPerInch), MulDiv(copy.yExt, screen.y, kHimetricPerInch)};
    WhiteCanvas canvas(size.cx, size.cy);
    // Viewport extents count only in these two modes, so the mode is set before them. With the
    // extents at the canvas size, the metafile's own window is scaled to fill the canvas.
    ThrowLastErrorIf(!SetMapMode(canvas.dc(), copy.mm == MM_ISOTROPIC ? MM_ISOTROPIC : MM_ANISOTROPIC), L"SetMapMode");
    ThrowLastErrorIf(!SetViewportExtEx(canvas.dc(), size.cx, size.cy, nullptr), L"SetViewportExtEx");
    ThrowLastErrorIf(!PlayMetaFile(canvas.dc(), copy.hMF), L"PlayMetaFile");
    return UniqueBitmap(canvas.Take());
}

}  // namespace

void PictureBox::Reset() {
    image_.reset();
    size_ = {0, 0};
}

void PictureBox::LoadFromClipboard(const Clipboard& clipboard, UINT format) {
    // The old picture goes first, so a failed load leaves an empty box and never the previous
    // picture.
    Reset();
    HANDLE data = clipboard.MemoryHandle(format);
    if (!data) throw WinError(E_FAIL, "The clipboard holds no picture of format " + std::to_string(format));
    SIZE size{0, 0};
    switch (format) {
        case CF_BITMAP:
            image_ = DrawBitmap(static_cast<HBITMAP>(data), size);
            break;
        case CF_ENHMETAFILE:
            image_ = DrawEnhancedMetafile(static_cast<HENHMETAFILE>(data), size);
            break;
        case CF_METAFILEPICT:
            image_ = DrawMetafilePicture(data, size);
            break;
        default:
            throw WinError(E_INVALIDARG, "Not a picture format: " + std::to_string(format));
    }
    // Reached only after the drawing succeeded, so size_ stays 0 by 0 whenever there is no image.
    size_ = size;
}

}  // namespace pelmora
