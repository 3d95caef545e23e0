/*
 * Checks the text and number rules that the presentation converter builds on, comparing plain
 * strings and numbers without starting an office program. The option tests fix which programs are
 * tried and what width is asked for; the name tests fix where the pictures are looked for after a
 * save.
 */
#include "activex/office/presentation/presentation_files.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// An absent option and the unlisted value 3 both come down to PowerPoint alone. The order for
// api:0 matters, because the converter tries the programs in list order.
TEST(PresentationProgramsTest, ApiChoice) {
    const std::vector<std::wstring> powerPoint{L"PowerPoint.Application"};
    const std::vector<std::wstring> wps{L"WPP.Application"};
    const std::vector<std::wstring> both{L"PowerPoint.Application", L"WPP.Application"};
    EXPECT_EQ(PresentationPrograms(L""), powerPoint);
    EXPECT_EQ(PresentationPrograms(L"api:1"), powerPoint);
    EXPECT_EQ(PresentationPrograms(L"api:3"), powerPoint);
    EXPECT_EQ(PresentationPrograms(L"api:2"), wps);
    EXPECT_EQ(PresentationPrograms(L"imgtype:png;api:0"), both);
}

TEST(TargetWidthTest, NumbersRoundedElseZero) {
    // Halves go to the even neighbour: 400.5 gives 400 but 401.5 gives 402, which neither
    // truncation nor rounding up would satisfy. 1e12 does not fit 32 bits and becomes 0, while -20
    // comes back unchanged.
    const struct {
        const wchar_t* options;
        int32_t width;
    } cases[] = {{L"tw:400", 400},          {L"", 0},           {L"tw:abc", 0},   {L"tw:-20", -20}, {L"tw:0", 0},
                 {L"tw:400.5", 400},        {L"tw:401.5", 402}, {L"tw:4e2", 400}, {L"tw:1e12", 0},  {L"tw: 300 ", 300},
                 {L"imgtype:png;tw:64", 64}};
    for (const auto& c : cases) EXPECT_EQ(TargetWidth(c.options), c.width) << c.options;
}

TEST(PresentationSaveFormatTest, ByPictureType) {
    EXPECT_EQ(PresentationSaveFormat(L"gif"), 16);
    EXPECT_EQ(PresentationSaveFormat(L"jpg"), 17);
    EXPECT_EQ(PresentationSaveFormat(L"png"), 18);
}

TEST(PresentationNamesTest, TargetFolderAndSlides) {
    EXPECT_EQ(PresentationSaveTarget(L"C:\\w\\", L"20261217150000123", L"png"), L"C:\\w\\20261217150000123.png");
    EXPECT_EQ(SlideFolder(L"C:\\w\\", L"20261217150000123"), L"C:\\w\\20261217150000123\\");
    EXPECT_EQ(SlideImageName(L"C:\\w\\t\\", L"Slide", 12, L"jpg"), L"C:\\w\\t\\Slide12.jpg");
    // The "s" before the extension keeps the resized copy from overwriting the full-size picture.
    EXPECT_EQ(ResizedSlideImageName(L"C:\\w\\t\\", L"Slide", 3, L"gif"), L"C:\\w\\t\\Slide3s.gif");
}

TEST(SlidePrefixTest, FromTheFirstListedName) {
    // Slide11.png and Slide21.png end in "1.png" just as Slide1.png does, so the whole run of
    // trailing digits has to go. In "Page 2a1" the letter stops the stripping and the 2 stays.
    const struct {
        const wchar_t* name;
        const wchar_t* prefix;  // nullptr: none
    } cases[] = {{L"Slide1.png", L"Slide"},
                 {L"Slide11.png", L"Slide"},
                 {L"Slide21.JPG", L"Slide"},
                 {L"幻灯片1.jpg", L"幻灯片"},
                 {L"Page 2a1.png", L"Page 2a"},
                 {L"1.png", nullptr},
                 {L"11.png", nullptr},
                 {L".png", nullptr},
                 {L"", nullptr}};
    for (const auto& c : cases) {
        const auto prefix = SlidePrefix(c.name);
        if (c.prefix) {
            // Ends the test here when there is no prefix, since the next line dereferences it.
            ASSERT_TRUE(prefix) << c.name;
            EXPECT_EQ(*prefix, c.prefix);
        } else {
            EXPECT_FALSE(prefix) << c.name;
        }
    }
}

TEST(OfficeWindowClassesTest, ByFileType) {
    EXPECT_EQ(OfficeWindowClasses(L"doc"), L"OpusApp");
    EXPECT_EQ(OfficeWindowClasses(L"XLS"), L"XlMain");
    EXPECT_EQ(OfficeWindowClasses(L"Ppt"), L"PP9FrameClass|PP10FrameClass|PP11FrameClass|PP12FrameClass|PPTFrameClass");
    for (const wchar_t* type : {L"wps", L"ET", L"dps"}) {
        EXPECT_EQ(OfficeWindowClasses(type), L"TfmMain.UnicodeClass|QWidget") << type;
    }
    EXPECT_EQ(OfficeWindowClasses(L"vsd"), L"VISIOA");
    // The whole type has to match: "pptx" gets nothing although it begins with "ppt".
    EXPECT_EQ(OfficeWindowClasses(L"pptx"), L"");
}

}  // namespace
}  // namespace pelmora
