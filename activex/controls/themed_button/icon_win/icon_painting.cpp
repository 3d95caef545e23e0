#include "activex/controls/themed_button/icon_win/icon_painting.h"

#include <cstdint>
#include <vector>

#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

namespace pelmora {

namespace {

BITMAPINFO Header24(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// The pixels of `bitmap` (selected nowhere) as 24-bit rows; empty when they cannot be read.
std::vector<uint8_t> Read24(HDC dc, HBITMAP bitmap, int width, int height) {
    std::vector<uint8_t> pixels(RowStride24(width) * static_cast<size_t>(height));
    BITMAPINFO info = Header24(width, height);
    if (GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), pixels.data(), &info, DIB_RGB_COLORS) != height)
        pixels.clear();
    return pixels;
}

// A bitmap of width x height compatible with `like`, holding what `paint` draws on it.
template <typename Paint>
UniqueBitmap PaintedBitmap(HDC like, int width, int height, Paint paint) {
    UniqueMemoryDc dc(CreateCompatibleDC(like));
    UniqueBitmap bitmap(CreateCompatibleBitmap(like, width, height));
    if (!dc || !bitmap) return UniqueBitmap();
    SelectedObject selected(dc.get(), bitmap.get());
    if (!paint(dc.get())) return UniqueBitmap();
    return bitmap;
}

}  // namespace

void DrawMaskedPicture(HDC destination, HDC surface, int x, int y, int width, int height, const ButtonPicture& picture,
                       std::optional<COLORREF> transparent, COLORREF maskColour, const MaskedPictureRule& rule) {
    if (width <= 0 || height <= 0 || !destination || !surface || !picture) return;
    // The picture, with an icon's transparent parts in the mask colour.
    UniqueBitmap source = PaintedBitmap(destination, width, height, [&](HDC dc) {
        if (picture.bitmap) {
            UniqueMemoryDc from(CreateCompatibleDC(dc));
            if (!from) return false;
            SelectedObject selected(from.get(), picture.bitmap);
            return BitBlt(dc, 0, 0, width, height, from.get(), 0, 0, SRCCOPY) != FALSE;
        }
        UniqueBrush behind(CreateSolidBrush(maskColour));
        RECT all{0, 0, width, height};
        if (!behind || !FillRect(dc, &all, behind.get())) return false;
        return DrawIconEx(dc, 0, 0, picture.icon, 0, 0, 0, nullptr, DI_NORMAL) != FALSE;
    });
    UniqueBitmap background = PaintedBitmap(destination, width, height, [&](HDC dc) {
        return BitBlt(dc, 0, 0, width, height, destination, x, y, SRCCOPY) != FALSE;
    });
    if (!source || !background) return;
    const std::vector<uint8_t> sourcePixels = Read24(destination, source.get(), width, height);
    std::vector<uint8_t> backgroundPixels = Read24(destination, background.get(), width, height);
    if (sourcePixels.empty() || backgroundPixels.empty()) return;
    ApplyMaskedPicture(rule, sourcePixels.data(), backgroundPixels.data(), width, height,
                       [&](Rgb colour) { return transparent && GetNearestColor(surface, colour) == *transparent; });
    BITMAPINFO info = Header24(width, height);
    // A failed write leaves the destination as it was: nothing to undo.
    SetDIBitsToDevice(destination, x, y, static_cast<DWORD>(width), static_cast<DWORD>(height), 0, 0, 0,
                      static_cast<UINT>(height), backgroundPixels.data(), &info, DIB_RGB_COLORS);
}

bool PaintIconGrayscale(HDC destination, HICON icon, int x, int y, int height, int width) {
    if (!destination || !icon) return false;
    ICONINFO parts{};
    if (!GetIconInfo(icon, &parts)) return false;
    UniqueBitmap mask(parts.hbmMask), colour(parts.hbmColor);  // copies that this call owns
    if (!mask || !colour) return false;
    {
        // The colour bitmap read and written whole as 32-bit pixels: greying pixel by pixel through a
        // device context would drop each pixel's alpha, and an icon drawn through its alpha channel
        // would lose every pixel that changed.
        WindowDc screen(nullptr);
        BITMAP size{};
        if (!screen || !GetObjectW(colour.get(), sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0)
            return false;
        // Top row first, though the greying does not care about the order of the rows.
        BITMAPINFO info = TopDownBitmapInfo(size.bmWidth, size.bmHeight);
        const UINT rows = static_cast<UINT>(size.bmHeight);
        std::vector<uint8_t> pixels(static_cast<size_t>(size.bmWidth) * rows * 4);
        if (GetDIBits(screen.get(), colour.get(), 0, rows, pixels.data(), &info, DIB_RGB_COLORS) != size.bmHeight)
            return false;
        GreyIconPixels32(pixels.data(), pixels.size() / 4);
        if (SetDIBits(screen.get(), colour.get(), 0, rows, pixels.data(), &info, DIB_RGB_COLORS) != size.bmHeight)
            return false;
    }
    ICONINFO greyParts{TRUE, 0, 0, mask.get(), colour.get()};
    UniqueIcon grey(CreateIconIndirect(&greyParts));
    if (!grey) return false;
    return DrawIconEx(destination, x, y, grey.get(), width, height, 0, nullptr, DI_NORMAL) != FALSE;
}

}  // namespace pelmora
