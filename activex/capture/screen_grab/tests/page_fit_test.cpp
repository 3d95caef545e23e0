// A picture fills the page's width or its height, whichever it reaches first, keeping its proportions,
// and the page turns to the picture's shape.
#include "activex/capture/screen_grab/page_fit.h"

#include <gtest/gtest.h>

#include <limits>

using namespace pelmora;

TEST(PageFit, OrientationFollowsThePicturesShape) {
    EXPECT_EQ(OrientationForPicture({200, 100}), PageOrientation::kLandscape);
    EXPECT_EQ(OrientationForPicture({100, 200}), PageOrientation::kPortrait);
    EXPECT_EQ(OrientationForPicture({100, 100}), PageOrientation::kPortrait) << "a square stays portrait";
    EXPECT_EQ(OrientationForPicture({100, 99.5}), PageOrientation::kLandscape);
}

TEST(PageFit, FillsTheSideItReachesFirst) {
    struct Case {
        PageSize picture;
        PageSize page;
        PageSize fitted;
    } const cases[] = {
        {{200, 100}, {1000, 800}, {1000, 500}},     // wider than the page: full width
        {{100, 200}, {1000, 800}, {400, 800}},      // higher than the page: full height
        {{500, 400}, {1000, 800}, {1000, 800}},     // the page's own shape: the whole page
        {{10, 8}, {21000, 29700}, {21000, 16800}},  // small pictures grow
        {{40000, 10}, {100, 100}, {100, 0.025}},    // large ones shrink
        {{300, 300}, {800, 1000}, {800, 800}},      // square on portrait: the width limits
        {{300, 300}, {1000, 800}, {800, 800}},      // square on landscape: the height limits
    };
    for (const Case& c : cases) {
        const auto fitted = FitPictureToPage(c.picture, c.page);
        ASSERT_TRUE(fitted) << c.picture.width << " x " << c.picture.height;
        EXPECT_DOUBLE_EQ(fitted->width, c.fitted.width) << c.picture.width << " x " << c.picture.height;
        EXPECT_DOUBLE_EQ(fitted->height, c.fitted.height) << c.picture.width << " x " << c.picture.height;
        EXPECT_LE(fitted->width, c.page.width * (1 + 1e-12));
        EXPECT_LE(fitted->height, c.page.height * (1 + 1e-12));
    }
}

TEST(PageFit, NothingToFitWithoutArea) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PageSize none[] = {{0, 100}, {100, 0}, {-5, 100}, {nan, 100}};
    for (const PageSize& size : none) {
        EXPECT_FALSE(FitPictureToPage(size, {1000, 800})) << size.width << " x " << size.height;
        EXPECT_FALSE(FitPictureToPage({200, 100}, size)) << size.width << " x " << size.height;
    }
}
