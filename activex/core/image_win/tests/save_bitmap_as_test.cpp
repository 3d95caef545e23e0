// Saving a bitmap by the file name's ending, and what counts as a written file.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "activex/core/image_win/save_bitmap_as.h"
#include "common/win/gdiplus_owners.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"

using namespace pelmora;

namespace {

// A 32-bit DIB section of width x height pixels, top row first; its pixels in `bits`.
UniqueBitmap TopDownSection(int width, int height, uint32_t*& bits) {
    BITMAPINFO info = TopDownBitmapInfo(width, height);
    void* pixels = nullptr;
    UniqueBitmap section(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
    bits = static_cast<uint32_t*>(pixels);
    return section;
}

class BitmapFile : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        folder_ = std::wstring(temp) + L"pelmora-save-bitmap\\";
        CreateDirectoryW(folder_.c_str(), nullptr);
        uint32_t* pixels = nullptr;
        bitmap_ = TopDownSection(24, 16, pixels);
        ASSERT_TRUE(bitmap_);
        for (int i = 0; i < 24 * 16; ++i) pixels[i] = 0x00336699;
    }

    std::wstring Path(const std::wstring& name) const { return folder_ + name; }
    static std::string Head(const std::wstring& path) {
        std::ifstream in(std::filesystem::path(path), std::ios::binary);
        char bytes[4] = {};
        in.read(bytes, 4);
        return std::string(bytes, static_cast<size_t>(in.gcount()));
    }
    static bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

    std::wstring folder_;
    UniqueBitmap bitmap_;
};

}  // namespace

TEST(EncoderMimeType, FollowsTheLastFourCharactersOfTheName) {
    const struct {
        const wchar_t* name;
        const wchar_t* mime;
    } cases[] = {
        {L"a.png", L"image/png"},  {L"a.Png", L"image/png"}, {L"a.JPG", L"image/jpeg"}, {L"a.gif", L"image/gif"},
        {L"a.tif", L"image/tiff"}, {L"a.bmp", L"image/bmp"}, {L"a.jpeg", nullptr},      {L"a.tiff", nullptr},
        {L"name", nullptr},        {L".png", L"image/png"},  {L"png", nullptr},         {L"", nullptr},
    };
    for (const auto& c : cases) {
        const wchar_t* mime = EncoderMimeTypeFor(c.name);
        if (c.mime) {
            ASSERT_NE(mime, nullptr) << c.name;
            EXPECT_STREQ(mime, c.mime) << c.name;
        } else {
            EXPECT_EQ(mime, nullptr) << c.name;
        }
    }
}

TEST_F(BitmapFile, WritesTheEncoderThatTheEndingNames) {
    SaveBitmapAs saver;
    ASSERT_TRUE(saver.started());
    const struct {
        const wchar_t* name;
        std::string head;
    } cases[] = {
        {L"page.png", "\x89PNG"}, {L"page.Png", "\x89PNG"}, {L"page.JPG", "\xFF\xD8\xFF"},
        {L"page.bmp", "BM"},      {L"page.tif", "II*"},
    };
    for (const auto& c : cases) {
        const std::wstring path = Path(c.name);
        DeleteFileW(path.c_str());
        EXPECT_TRUE(saver.SavePictureFromHDC(bitmap_.get(), path)) << c.name;
        EXPECT_EQ(Head(path).substr(0, c.head.size()), c.head) << c.name;
    }
}

TEST_F(BitmapFile, RefusesWithoutWritingAnything) {
    SaveBitmapAs saver;
    const struct {
        const wchar_t* name;
        HBITMAP bitmap;
    } cases[] = {
        {L"page.jpeg", bitmap_.get()},
        {L"page.tiff", bitmap_.get()},
        {L"page", bitmap_.get()},
        {L"no-such-folder\\page.png", bitmap_.get()},
        // a handle that is no bitmap
        {L"brush.png", reinterpret_cast<HBITMAP>(GetStockObject(WHITE_BRUSH))},
    };
    for (const auto& c : cases) {
        const std::wstring path = Path(c.name);
        DeleteFileW(path.c_str());
        EXPECT_FALSE(saver.SavePictureFromHDC(c.bitmap, path)) << c.name;
        EXPECT_FALSE(Exists(path)) << c.name;
    }
}

// A GIF holds at most 256 colours. GDI+ may answer Ok for a GIF of a picture of more colours and
// write a header and a descriptor without pixels, so the saver maps the colours onto the fixed
// palette first; what it wrote must decode to the bitmap's pixels, also where an older file of
// that name was there before. Every colour of the bitmap is one of the palette's, so each pixel
// comes back exactly.
TEST_F(BitmapFile, GifHoldsThePixelsOfTheBitmap) {
    uint32_t* bits = nullptr;
    const UniqueBitmap cube = TopDownSection(6, 6, bits);
    ASSERT_TRUE(cube);
    const auto colour = [](int x, int y) {
        return 0xFF000000u | (x * 51u << 16) | (y * 51u << 8) | ((x + y) % 6 * 51u);
    };
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) bits[y * 6 + x] = colour(x, y) & 0xFFFFFFu;
    }

    SaveBitmapAs saver;
    const std::wstring path = Path(L"page.gif");
    { std::ofstream(std::filesystem::path(path), std::ios::binary) << "an older picture"; }
    ASSERT_TRUE(saver.SavePictureFromHDC(cube.get(), path));
    EXPECT_EQ(Head(path).substr(0, 3), "GIF");

    Gdiplus::GpBitmap* decoded = nullptr;
    ASSERT_EQ(GP::GdipCreateBitmapFromFile(path.c_str(), &decoded), Gdiplus::Ok);
    const UniqueGpImage gif(decoded);
    UINT width = 0, height = 0;
    GP::GdipGetImageWidth(gif.get(), &width);
    GP::GdipGetImageHeight(gif.get(), &height);
    ASSERT_EQ(width, 6u);
    ASSERT_EQ(height, 6u);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            Gdiplus::ARGB pixel = 0;
            ASSERT_EQ(GP::GdipBitmapGetPixel(decoded, x, y, &pixel), Gdiplus::Ok);
            EXPECT_EQ(pixel, colour(x, y)) << x << "," << y;
        }
    }
}
