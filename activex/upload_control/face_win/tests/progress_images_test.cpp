// The progress images of the upload control's file list, read back pixel by pixel.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include "activex/upload_control/face/progress_display.h"
#include "activex/upload_control/face_win/progress_images.h"
#include "common/win/top_down_bitmap.h"

using namespace pelmora;

namespace {

// The colour of one pixel of image `index` (0-based), drawn on a fresh bitmap.
COLORREF PixelOf(HIMAGELIST images, int index, int x, int y) {
    const UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
    EXPECT_TRUE(dc);
    BITMAPINFO info = TopDownBitmapInfo(kProgressImageWidth, kProgressImageHeight, 24);
    void* bits = nullptr;
    const UniqueBitmap bitmap(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    EXPECT_TRUE(bitmap);
    const SelectedObject selected(dc.get(), bitmap.get());
    EXPECT_TRUE(ImageList_Draw(images, index, dc.get(), 0, 0, ILD_NORMAL));
    return GetPixel(dc.get(), x, y);
}

}  // namespace

TEST(ProgressImages, EachImageShowsItsShareAsABarInsideAFrame) {
    const UniqueImageList images = BuildProgressImages();
    ASSERT_TRUE(images);
    EXPECT_EQ(ImageList_GetImageCount(images.get()), kProgressImageWidth + 1);
    int width = 0, height = 0;
    ASSERT_TRUE(ImageList_GetIconSize(images.get(), &width, &height));
    EXPECT_EQ(width, 102);
    EXPECT_EQ(height, 14);

    const COLORREF face = GetSysColor(COLOR_BTNFACE), black = RGB(0, 0, 0);
    struct Case {
        double progress;
        int x;  // a pixel on the second row, away from the text
        COLORREF colour;
    };
    const Case cases[] = {
        {0.0, 5, face},                   // image 1: no bar
        {0.5, 5, kProgressBarColour},     // image 52: the left half filled...
        {0.5, 55, face},                  // ...and not the right half
        {1.0, 95, kProgressBarColour},    // the last image: the full bar
        {100.0, 95, kProgressBarColour},  // a finished file stores 100
    };
    for (const Case& c : cases) {
        const int index = ProgressImageIndex(c.progress) - 1;
        EXPECT_EQ(PixelOf(images.get(), index, c.x, 2), c.colour) << c.progress << " at " << c.x;
    }
    EXPECT_EQ(ProgressImageIndex(0.5), 52);
    // The frame on every image.
    for (const int index : {0, 51, kProgressImageWidth}) {
        EXPECT_EQ(PixelOf(images.get(), index, 50, 0), black) << index;
        EXPECT_EQ(PixelOf(images.get(), index, 50, kProgressImageHeight - 1), black) << index;
        EXPECT_EQ(PixelOf(images.get(), index, 0, 7), black) << index;
        EXPECT_EQ(PixelOf(images.get(), index, kProgressImageWidth - 1, 7), black) << index;
    }
}
