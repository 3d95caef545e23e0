/*
 * Draws one picture for each pixel of bar width and collects them in an image list.
 * BuildProgressImages makes the memory DC and the font once, then for each step creates a fresh
 * bitmap, has DrawImage paint it and adds it to the list. A failed drawing call throws, and the
 * owner objects then release whatever was already made.
 */
#include "activex/upload_control/face_win/progress_images.h"

#include <cmath>
#include <string>

#include "activex/upload_control/face/progress_display.h"
#include "common/win/top_down_bitmap.h"
#include "common/win/win_error.h"

namespace pelmora {
namespace {

// Verdana 8.25 point bold at 96 dots per inch.
UniqueFont MakeImageFont() {
    // A negative height asks for the character height without internal leading: 8.25 * 96 / 72 =
    // 11 pixels.
    UniqueFont font(CreateFontW(-11, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Verdana"));
    ThrowLastErrorIfNull(font.get(), L"CreateFont(progress images)");
    return font;
}

void FillBox(HDC dc, const RECT& box, COLORREF colour) {
    const UniqueBrush brush(CreateSolidBrush(colour));
    ThrowLastErrorIfNull(brush.get(), L"CreateSolidBrush(progress images)");
    ThrowLastErrorIf(!FillRect(dc, &box, brush.get()), L"FillRect(progress images)");
}

// Paints from back to front: background, bar, text, frame. The frame comes last so that the bar
// cannot cover its left, top and bottom edges. `step` is the bar's width in pixels, so step 51 of
// 102 fills the left half and reads "50%".
void DrawImage(HDC dc, int step, HFONT font) {
    const int width = kProgressImageWidth, height = kProgressImageHeight;
    FillBox(dc, RECT{0, 0, width, height}, GetSysColor(COLOR_BTNFACE));
    if (step > 0) FillBox(dc, RECT{0, 0, step, height}, kProgressBarColour);
    // The percentage of the share, halves to even (the default rounding of the floating point unit).
    const std::wstring text = std::to_wstring(static_cast<int>(std::nearbyint(step * 100.0 / width))) + L"%";
    const SelectedObject selected(dc, font);
    // The height of the digit "1" serves for vertical centring, the whole text's width for
    // horizontal.
    SIZE textSize{}, digitSize{};
    ThrowLastErrorIf(!GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &textSize) ||
                         !GetTextExtentPoint32W(dc, L"1", 1, &digitSize),
                     L"GetTextExtentPoint32(progress images)");
    // Settings of our own memory DC: they cannot fail.
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    ThrowLastErrorIf(!TextOutW(dc, width / 2 - textSize.cx / 2, height / 2 - digitSize.cy / 2, text.c_str(),
                               static_cast<int>(text.size())),
                     L"TextOut(progress images)");
    // The frame: top, bottom, right and left edges.
    const UniquePen pen(CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    ThrowLastErrorIfNull(pen.get(), L"CreatePen(progress images)");
    // Declared after the pen, so it is destroyed first and the pen is no longer selected when it
    // is deleted.
    const SelectedObject selectedPen(dc, pen.get());
    // LineTo leaves out its end point, so the lines run to `width` and `height` to reach the last
    // pixel, while the right and bottom edges themselves lie at width - 1 and height - 1.
    const POINT edges[4][2] = {{{0, 0}, {width, 0}},
                               {{0, height - 1}, {width, height - 1}},
                               {{width - 1, 0}, {width - 1, height}},
                               {{0, 0}, {0, height}}};
    for (const auto& edge : edges) {
        ThrowLastErrorIf(!MoveToEx(dc, edge[0].x, edge[0].y, nullptr) || !LineTo(dc, edge[1].x, edge[1].y),
                         L"LineTo(progress images)");
    }
}

}  // namespace

UniqueImageList BuildProgressImages() {
    // Room for all images is reserved at once, so the list need not grow. There is no mask: each
    // picture is opaque and carries its own background.
    UniqueImageList images(
        ImageList_Create(kProgressImageWidth, kProgressImageHeight, ILC_COLOR24, kProgressImageWidth + 1, 0));
    ThrowLastErrorIfNull(images.get(), L"ImageList_Create(progress images)");
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    ThrowLastErrorIfNull(dc.get(), L"CreateCompatibleDC(progress images)");
    const UniqueFont font = MakeImageFont();
    BITMAPINFO info = TopDownBitmapInfo(kProgressImageWidth, kProgressImageHeight, 24);
    // Both ends are included, giving steps 0 to 102. The step equals the image's 0-based position
    // in the list, one less than ProgressImageIndex returns.
    for (int step = 0; step <= kProgressImageWidth; ++step) {
        // CreateDIBSection reports the pixel memory here; the drawing goes through the DC instead.
        void* bits = nullptr;
        const UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        ThrowLastErrorIfNull(bitmap.get(), L"CreateDIBSection(progress images)");
        {
            // The inner block ends the selection before the bitmap is handed to the image list, as
            // a bitmap can be selected into only one DC at a time.
            const SelectedObject selected(dc.get(), bitmap.get());
            DrawImage(dc.get(), step, font.get());
        }
        // The list copies the picture: the bitmap is ours to free.
        ThrowLastErrorIf(ImageList_Add(images.get(), bitmap.get(), nullptr) < 0, L"ImageList_Add(progress images)");
    }
    return images;
}

}  // namespace pelmora
