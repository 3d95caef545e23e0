#include "activex/capture/screen_grab_win/printer_dc_page.h"

#include <cmath>

#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr double kHimetricPerInch = 2540.0;

int Rounded(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

PrinterDcPage::PrinterDcPage(HDC dc, DEVMODEW* settings) : dc_(dc), settings_(settings) {}

void PrinterDcPage::SetOrientation(PageOrientation orientation) {
    if (!settings_) return;  // a page of one shape: nothing turns it
    const auto wanted = static_cast<short>(orientation);
    if ((settings_->dmFields & DM_ORIENTATION) && settings_->dmOrientation == wanted) return;
    if (pageStarted_) ThrowWithDescription(E_UNEXPECTED, L"The page turns only before it begins");
    // The settings change only once the device took them. The structure ends in the driver's own
    // data, so it is changed where it is, not copied by its public size.
    const short before = settings_->dmOrientation;
    const DWORD fieldsBefore = settings_->dmFields;
    settings_->dmOrientation = wanted;
    settings_->dmFields |= DM_ORIENTATION;
    if (!ResetDCW(dc_, settings_)) {
        settings_->dmOrientation = before;
        settings_->dmFields = fieldsBefore;
        ThrowLastError(L"ResetDCW");
    }
}

// The printable area, not the whole sheet (PHYSICALWIDTH/HEIGHT): a printer's context has its origin
// at the printable area's corner, so a picture fitted to the sheet would run off the printable area by
// the margins, on the right and at the bottom.
double PrinterDcPage::PageWidth() const { return GetDeviceCaps(dc_, HORZRES); }
double PrinterDcPage::PageHeight() const { return GetDeviceCaps(dc_, VERTRES); }

double PrinterDcPage::PixelsPerInch(PageAxis axis) const {
    const int pixels = GetDeviceCaps(dc_, axis == PageAxis::kHorizontal ? LOGPIXELSX : LOGPIXELSY);
    if (pixels <= 0) ThrowWithDescription(E_FAIL, L"The printer gives no resolution");
    return pixels;
}

double PrinterDcPage::ToHimetric(double length, PageAxis axis) const {
    return length * kHimetricPerInch / PixelsPerInch(axis);
}

double PrinterDcPage::FromHimetric(double himetric, PageAxis axis) const {
    return himetric * PixelsPerInch(axis) / kHimetricPerInch;
}

void PrinterDcPage::DrawPicture(IPicture* picture, double left, double top, double width, double height) {
    if (!picture) ThrowHresult(E_POINTER, L"Drawing no picture");
    OLE_XSIZE_HIMETRIC pictureWidth = 0;
    OLE_YSIZE_HIMETRIC pictureHeight = 0;
    ThrowIfFailed(picture->get_Width(&pictureWidth), L"IPicture::get_Width");
    ThrowIfFailed(picture->get_Height(&pictureHeight), L"IPicture::get_Height");
    if (settings_ && !pageStarted_) {
        ThrowLastErrorIf(StartPage(dc_) <= 0, L"StartPage");
        pageStarted_ = true;
    }
    // HIMETRIC runs upwards: the picture's top row is at its height, read downwards.
    ThrowIfFailed(picture->Render(dc_, Rounded(left), Rounded(top), Rounded(width), Rounded(height), 0, pictureHeight,
                                  pictureWidth, -pictureHeight, nullptr),
                  L"IPicture::Render");
}

}  // namespace pelmora
