#pragma once
// Printing a picture as large as a page allows. The printer is seen through a small interface of the
// few things the fit needs, so that any printer object (a printer's device context, a test's
// stand-in) can take the picture.
#include <windows.h>
#include <ocidl.h>

#include "activex/capture/screen_grab/page_fit.h"

namespace pelmora {

enum class PageAxis { kHorizontal, kVertical };

class PicturePrinter {
public:
    virtual ~PicturePrinter() = default;
    // Turns the page; its size follows the orientation.
    virtual void SetOrientation(PageOrientation orientation) = 0;
    // The size of the page that drawing reaches, in the printer's own scale.
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;
    // A length along `axis` between the printer's own scale and HIMETRIC (0.01 mm).
    virtual double ToHimetric(double length, PageAxis axis) const = 0;
    virtual double FromHimetric(double himetric, PageAxis axis) const = 0;
    // Draws the whole picture with its top-left corner at (left, top), stretched to width x height
    // (the printer's own scale).
    virtual void DrawPicture(IPicture* picture, double left, double top, double width, double height) = 0;
};

// Turns the page to the picture's shape (see page_fit.h) and draws the picture from the page's
// top-left corner as large as the page allows without changing its proportions. Starts no page and
// ends no document: the printer's owner does. Throws WinError for no picture, a picture or a page
// without area, or when the printer fails.
void PrintPictureToFitPage(PicturePrinter& printer, IPicture* picture);

}  // namespace pelmora
