#pragma once
// The main window's design in twips (1/1440 inch), turned into pixels for the screen's resolution.
namespace pelmora::traydesk {

struct Placement {
    int left, top, width, height;
};

// The window's top-left corner on the screen and the size of its client area.
inline constexpr Placement kFormDesign{1635, 1530, 7335, 4110};
// The entry mode's controls within the client area. Each is a window of its own, so none may
// reach into another: the address label ends where the address box begins (the form it comes
// from drew the label on its own surface, 1695 twips wide, beneath the box, which hid the rest).
inline constexpr Placement kAddressLabelDesign{480, 1800, 1560, 375};
inline constexpr Placement kAddressEditDesign{2040, 1800, 4095, 375};
inline constexpr Placement kOkButtonDesign{6360, 1800, 735, 375};
inline constexpr Placement kExampleLabelDesign{2040, 2400, 3855, 735};
// The address label's font size, in hundredths of a point.
inline constexpr int kAddressLabelFontCentipoints = 1425;

// Twips to pixels at `dotsPerInch`, to the nearest pixel (halves away from zero).
int TwipsToPixels(int twips, int dotsPerInch);
Placement ToPixels(const Placement& twips, int dotsPerInch);
// The character height of a font of `centipoints` hundredths of a point, in pixels, to the nearest.
int FontPixelHeight(int centipoints, int dotsPerInch);

}  // namespace pelmora::traydesk
