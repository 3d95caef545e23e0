/*
 * Checks how file names are judged: their extension, membership in a "|" list, size limit and name
 * filter.
 */
#include <gtest/gtest.h>

#include "activex/core/general/extensions.h"

using namespace pelmora;

// The search for the dot ignores path separators, so a dot in a folder name counts when the file
// has none.
TEST(Extensions, FollowTheLastDot) {
    EXPECT_EQ(GetExtension(L"C:\\a.b\\file"), L"b\\file");
    EXPECT_EQ(GetExtension(L"C:\\dir\\file"), L"");
    EXPECT_EQ(GetExtension(L"Photo.JPG"), L"JPG");
    EXPECT_EQ(GetExtension(L"name."), L"");
    EXPECT_EQ(GetExtension(L"a.tar.gz"), L"gz");

    EXPECT_TRUE(HasExtension(L"Photo.JPG", L"gif| jpg |png"));
    EXPECT_FALSE(HasExtension(L"Photo.jpg ", L"jpg"));  // the extension itself is not trimmed
    EXPECT_FALSE(HasExtension(L"Photo.jpg", L""));
    EXPECT_FALSE(HasExtension(L"Photo", L"jpg"));
    EXPECT_FALSE(HasExtension(L"Photo.jpg", L".jpg"));
    // An empty extension does not match the empty entries of the list.
    EXPECT_FALSE(HasExtension(L"Photo.", L"jpg||"));
}

// A kilobyte is 1024 bytes: 100 * 1024 = 102400 still fits.
TEST(Extensions, SizeLimitInKilobytesTakesAFileExactlyAtIt) {
    EXPECT_TRUE(FitsSizeLimit(102400, 100));
    EXPECT_FALSE(FitsSizeLimit(102401, 100));
    EXPECT_TRUE(FitsSizeLimit(0, 0));
    EXPECT_FALSE(FitsSizeLimit(1, 0));
    EXPECT_FALSE(FitsSizeLimit(0, -1));
}

// The filter is a prefix and a suffix, not a whole name: "Slide11.gif" also ends in "1.gif".
TEST(Extensions, NameFilterIgnoresCase) {
    EXPECT_TRUE(NameMatchesFilter(L"slide1.gif", L"", L"1.GIF"));
    EXPECT_TRUE(NameMatchesFilter(L"Slide11.gif", L"", L"1.GIF"));
    EXPECT_FALSE(NameMatchesFilter(L"slide2.gif", L"", L"1.gif"));
    EXPECT_TRUE(NameMatchesFilter(L"Pelmora_x.htm", L"pelmora_", L".HTM"));
    EXPECT_FALSE(NameMatchesFilter(L"x.htm", L"pelmora_", L".htm"));
    EXPECT_FALSE(NameMatchesFilter(L"a", L"", L"1.gif"));
}
