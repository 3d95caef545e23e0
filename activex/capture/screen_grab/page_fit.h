#pragma once
// How a picture fills a printed page: the page turned to the picture's shape, the picture as large as
// the page allows without changing its proportions, from the page's top-left corner.
#include <optional>

namespace pelmora {

// The printer's orientation values (a device mode's dmOrientation).
enum class PageOrientation : int { kPortrait = 1, kLandscape = 2 };

// A width and a height in one unit (HIMETRIC where the fit uses them).
struct PageSize {
    double width = 0;
    double height = 0;
};

// Landscape when the picture is less high than wide; portrait otherwise (a square one too).
PageOrientation OrientationForPicture(PageSize picture);

// The picture's size on the page: the page's full width when the picture is at least as wide for its
// height as the page, else the page's full height; the other side keeps the picture's proportion.
// None when the picture or the page has no area (no proportion to keep).
std::optional<PageSize> FitPictureToPage(PageSize picture, PageSize page);

}  // namespace pelmora
