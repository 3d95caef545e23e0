// Resizing a picture file into a second file, format by format.
#include "activex/core/image_win/resize_image_file.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "activex/core/image/pixel_formats.h"
#include "activex/core/image_win/gdiplus_image.h"
#include "activex/core/image_win/tests/gdiplus_test_pictures.h"

using namespace pelmora;

namespace {

// Writes small pictures into the temp folder, resizes them into a second file and loads the result
// to check its format and size. The fixture holds a 60 x 40 picture that the tests encode in
// memory as the format they need and then store as the source file. A width or height of -1 asks
// for that side to be worked out from the other in proportion. Refused calls must leave no target
// file behind.
class ResizeFile : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
        // GetTempPathW ends the path with a backslash, so file names are appended directly.
        folder_ = temp;
        const UniqueBitmap bitmap = test::PatternBitmap(60, 40);
        ASSERT_TRUE(picture_.LoadPicture_DIBhandle(bitmap.get(), token_, true));
    }

    std::wstring Write(const std::wstring& name, const std::vector<uint8_t>& bytes) const {
        const std::wstring path = folder_ + name;
        // CREATE_ALWAYS replaces a file left by an earlier run. The handle shares with nobody, so
        // it must be closed before the path is used; the owner does that on return.
        const UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
        DWORD written = 0;
        EXPECT_TRUE(file && WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
        return path;
    }
    static bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    // Declared before the picture, so it is started before the picture loads and released after
    // the picture is destroyed.
    std::shared_ptr<GdiplusToken> token_ = GdiplusToken::Start();
    GdiplusImage picture_;
    std::wstring folder_;
};

}  // namespace

TEST_F(ResizeFile, KeepsTheFormatAndTheProportions) {
    std::vector<uint8_t> png, jpeg, bmp;
    ASSERT_TRUE(picture_.SaveAsPNG(png));
    ASSERT_TRUE(picture_.SaveAsJPG(jpeg, 90));
    ASSERT_TRUE(picture_.SaveAsBMP(bmp));
    const struct {
        const wchar_t* name;
        // Points into the vectors above, which must be filled before the table is used and outlive
        // it.
        const std::vector<uint8_t>* bytes;
        int32_t type;
    } cases[] = {
        {L"slide.png", &png, kImageTypePng},
        {L"slide.jpg", &jpeg, kImageTypeJpeg},
        {L"slide.bmp", &bmp, kImageTypeBitmap},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
        const std::wstring source = Write(c.name, *c.bytes);
        // The target ends in .small, so the format cannot be taken from the target's ending.
        const std::wstring target = source + L".small";
        ASSERT_TRUE(ResizeImageFile(source, target, 30, -1));
        GdiplusImage resized;
        ASSERT_TRUE(resized.LoadPicture_FileName(target, token_, true));
        EXPECT_EQ(resized.ImageType(), c.type);
        // 60 x 40 at width 30 gives the height 30 * 40 / 60 = 20; the second call, at height 10,
        // gives the width 10 * 60 / 40 = 15.
        EXPECT_EQ(resized.Width(), 30);
        EXPECT_EQ(resized.Height(), 20);
        // Writes over the target while the first result is still loaded from it, which works only
        // if loading does not keep the file locked.
        ASSERT_TRUE(ResizeImageFile(source, target, -1, 10));
        ASSERT_TRUE(resized.LoadPicture_FileName(target, token_, true));
        EXPECT_EQ(resized.Width(), 15);
        EXPECT_EQ(resized.Height(), 10);
    }
}

TEST_F(ResizeFile, AGifStaysAGif) {
    const std::wstring source = Write(L"slide.gif", test::AnimatedGif());
    const std::wstring target = folder_ + L"slide-s.gif";
    ASSERT_TRUE(ResizeImageFile(source, target, 6, -1));
    GdiplusImage resized;
    ASSERT_TRUE(resized.LoadPicture_FileName(target, token_, true));
    EXPECT_EQ(resized.ImageType(), kImageTypeGif);
    EXPECT_EQ(resized.Width(), 6);
    EXPECT_EQ(resized.Height(), 4);
    // Red stays red through the palette.
    EXPECT_EQ(resized.GetPixel(1, 1), 0xFFFF0000u);
}

TEST_F(ResizeFile, RefusesWithoutWritingAnything) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(picture_.SaveAsPNG(png));
    const std::wstring source = Write(L"good.png", png);
    const std::wstring text = Write(L"not-a-picture.png", {'h', 'e', 'l', 'l', 'o'});
    // Each row breaks one condition. Only -1 means a derived side, so -5 is refused, and a height
    // of 0 would derive a width of 0.
    const struct {
        const char* name;
        std::wstring source;
        int32_t width, height;
    } cases[] = {
        {"Missing", folder_ + L"missing.png", 30, -1},
        {"NotAPicture", text, 30, -1},
        {"NegativeWidth", source, -5, -1},
        {"ZeroDerived", source, -1, 0},
        {"PastTheLimit", source, 100000, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring target = folder_ + L"out.png";
        // The cases share one target name in a folder that outlives the run, so a leftover file
        // would make the Exists check fail.
        DeleteFileW(target.c_str());
        EXPECT_FALSE(ResizeImageFile(c.source, target, c.width, c.height));
        EXPECT_FALSE(Exists(target));
    }
}
