/*
 * Fits a picture to a printer's page: the picture's HIMETRIC size picks the orientation, the
 * turned page is measured in HIMETRIC too, and the fitted size goes back to the printer's scale
 * for a single draw at the top-left corner.
 */
#include "activex/capture/screen_grab_win/picture_printer.h"

#include "common/win/win_error.h"

namespace pelmora {

void PrintPictureToFitPage(PicturePrinter& printer, IPicture* picture) {
    if (!picture) ThrowHresult(E_POINTER, L"Printing no picture");
    OLE_XSIZE_HIMETRIC pictureWidth = 0;
    OLE_YSIZE_HIMETRIC pictureHeight = 0;
    ThrowIfFailed(picture->get_Width(&pictureWidth), L"IPicture::get_Width");
    ThrowIfFailed(picture->get_Height(&pictureHeight), L"IPicture::get_Height");
    const PageSize pictureSize{static_cast<double>(pictureWidth), static_cast<double>(pictureHeight)};
    // The page is measured after it has turned: a turn swaps its sides.
    printer.SetOrientation(OrientationForPicture(pictureSize));
    // Each side is converted along its own axis, as the printer's scale may differ between the
    // two.
    const PageSize page{printer.ToHimetric(printer.PageWidth(), PageAxis::kHorizontal),
                        printer.ToHimetric(printer.PageHeight(), PageAxis::kVertical)};
    const auto fitted = FitPictureToPage(pictureSize, page);
    // Nothing is drawn when this throws, but the page may already have turned.
    if (!fitted) ThrowWithDescription(E_INVALIDARG, L"The picture or the page has no area to print");
    printer.DrawPicture(picture, 0, 0, printer.FromHimetric(fitted->width, PageAxis::kHorizontal),
                        printer.FromHimetric(fitted->height, PageAxis::kVertical));
}

}  // namespace pelmora
