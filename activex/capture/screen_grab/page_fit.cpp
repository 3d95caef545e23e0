/*
 * Compares width-to-height ratios to turn the page and to choose which side the picture fills.
 */
#include "activex/capture/screen_grab/page_fit.h"

namespace pelmora {

PageOrientation OrientationForPicture(PageSize picture) {
    return picture.height < picture.width ? PageOrientation::kLandscape : PageOrientation::kPortrait;
}

std::optional<PageSize> FitPictureToPage(PageSize picture, PageSize page) {
    // Negated comparisons so that NaN sizes are refused too.
    if (!(picture.width > 0) || !(picture.height > 0) || !(page.width > 0) || !(page.height > 0)) return std::nullopt;
    const double ratio = picture.width / picture.height;
    // Ratio 2 on a 1000 x 800 page (1.25) gives 1000 x 500; ratio 0.5 gives 400 x 800.
    if (ratio >= page.width / page.height) return PageSize{page.width, page.width / ratio};
    return PageSize{page.height * ratio, page.height};
}

}  // namespace pelmora
