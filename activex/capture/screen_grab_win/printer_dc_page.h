#pragma once
// A printer as a device context draws on it, for PrintPictureToFitPage: its own scale is the device's
// pixels, its page the printable area.
#include <windows.h>

#include "activex/capture/screen_grab_win/picture_printer.h"

namespace pelmora {

class PrinterDcPage final : public PicturePrinter {
public:
    // `dc`: a printer's device context in a started document (StartDoc) with no page open, and
    // `settings` the device mode it was made with (CreateDC, the print dialog), which it keeps up to
    // date. The system takes a change of device mode (ResetDC) only between pages, so, as on a printer
    // object, the page may turn until it begins, and it begins with its first drawing (StartPage);
    // the owner ends it (EndPage) when pageStarted() and ends the document.
    // With null `settings`, `dc` is a page that is already there and has one shape (a memory or
    // metafile context standing in for a printer's page): it neither turns nor starts.
    PrinterDcPage(HDC dc, DEVMODEW* settings);

    // Throws WinError when the device refuses the new device mode (its settings stay as they were)
    // or the page has begun.
    void SetOrientation(PageOrientation orientation) override;
    double PageWidth() const override;
    double PageHeight() const override;
    double ToHimetric(double length, PageAxis axis) const override;
    double FromHimetric(double himetric, PageAxis axis) const override;
    // Draws through IPicture::Render, rounded to whole pixels. Throws WinError when the page does not
    // start or the picture does not draw.
    void DrawPicture(IPicture* picture, double left, double top, double width, double height) override;

    bool pageStarted() const { return pageStarted_; }

private:
    double PixelsPerInch(PageAxis axis) const;

    HDC dc_;
    DEVMODEW* settings_;
    bool pageStarted_ = false;
};

}  // namespace pelmora
