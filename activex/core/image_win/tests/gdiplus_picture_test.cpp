// The image holder under Wine with metafiles and OLE picture objects: drawn at screen
// resolution, transparent where nothing was drawn, the file or object kept for re-saving, bad
// metafile bytes refused.
#include <gtest/gtest.h>

#include <windows.h>
#include <olectl.h>
#include <wrl/client.h>

#include <cstring>
#include <string>
#include <vector>

#include "activex/core/image/pixel_formats.h"
#include "activex/core/image/tests/icon_fixtures.h"
#include "activex/core/image_win/gdiplus_image.h"
#include "activex/core/image_win/tests/gdiplus_test_pictures.h"
#include "common/win/owners.h"

using namespace pelmora;
using Microsoft::WRL::ComPtr;
using test::Cut;
using test::Patched;
using test::PatternArgb;

namespace {

// Builds small metafiles, bitmaps and an icon in memory, loads them into a GdiplusImage and checks
// type, size, pixels and the bytes given back on saving. The helpers make the input: raw WMF
// words, a recorded EMF and its bytes, and picture objects made from a handle or from file bytes.
// Tests take two routes, LoadPicture_Stream for bytes and LoadPicture_stdPicture for objects. The
// fixture supplies the GDI+ token and the screen resolution from which expected sizes are worked
// out, so nothing depends on a fixed dpi.
constexpr uint32_t kOpaqueRed = 0xFFFF0000;

// Takes a GetDeviceCaps index such as LOGPIXELSX. Without a screen device context the answer is 0,
// which SetUp turns into a failed test.
int ScreenDpi(int axis) {
    const WindowDc screen(GetDesktopWindow());
    return screen ? GetDeviceCaps(screen.get(), axis) : 0;
}

// Appends the low 16 bits of each value, low byte first, as metafiles store words; 0x020B becomes
// 0B 02. Higher bits are dropped, so a 32-bit field has to be passed as two words, low one first.
void PutWords(std::vector<uint8_t>& bytes, std::initializer_list<int> words) {
    for (const int word : words) {
        bytes.push_back(static_cast<uint8_t>(word));
        bytes.push_back(static_cast<uint8_t>(word >> 8));
    }
}

// A placeable metafile of `widthUnits` x `heightUnits` at `unitsPerInch`, one red rectangle over
// its left half.
std::vector<uint8_t> PlaceableWmf(int widthUnits, int heightUnits, int unitsPerInch) {
    std::vector<uint8_t> bytes;
    PutWords(bytes, {0xCDD7, 0x9AC6, 0, 0, 0, widthUnits, heightUnits, unitsPerInch, 0, 0});
    // The checksum is the XOR of the ten header words written so far, so it has to be computed
    // before anything else is appended.
    uint16_t checksum = 0;
    for (size_t i = 0; i < bytes.size(); i += 2) checksum ^= static_cast<uint16_t>(bytes[i] | bytes[i + 1] << 8);
    PutWords(bytes, {checksum});
    // Length in 16-bit words of the standard header and the six records below, 40 in total; the 11
    // words of the placeable header are not counted. Adding or resizing a record means changing
    // this sum, and the largest record size (7) in the header if it grows.
    const int sizeInWords = 9 + 5 + 5 + 7 + 4 + 7 + 3;
    PutWords(bytes, {1, 9, 0x300, sizeInWords & 0xFFFF, sizeInWords >> 16, 1, 7, 0, 0});
    PutWords(bytes, {5, 0, 0x020B, 0, 0});                               // window origin 0, 0
    // WMF records store their parameters in reverse, hence height before width here, and bottom,
    // right, top, left in the rectangle.
    PutWords(bytes, {5, 0, 0x020C, heightUnits, widthUnits});            // window extent
    PutWords(bytes, {7, 0, 0x02FC, 0, 0x00FF, 0x0000, 0});               // solid red brush
    PutWords(bytes, {4, 0, 0x012D, 0});                                  // selected
    PutWords(bytes, {7, 0, 0x041B, heightUnits, widthUnits / 2, 0, 0});  // rectangle
    PutWords(bytes, {3, 0, 0});                                          // end
    return bytes;
}

// An enhanced metafile of 2 x 1 inches whose left half is red.
UniqueEnhMetaFile RedHalfEmf(int dpi) {
    // In hundredths of a millimetre: 5080 is 50.8 mm, or 2 inches, and 2540 is 1 inch.
    const RECT frame{0, 0, 5080, 2540};  // HIMETRIC
    const HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, &frame, nullptr);
    if (!recorder) return {};
    const UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    // One inch square in screen pixels; at 96 dpi it covers x 0 to 95 of a picture 192 wide.
    const RECT left{0, 0, dpi, dpi};
    FillRect(recorder, &left, red.get());
    return UniqueEnhMetaFile(CloseEnhMetaFile(recorder));  // ends the recording and frees its device context
}

std::vector<uint8_t> EmfBytes(HENHMETAFILE metafile) {
    // The first call, without a buffer, returns the size needed; the second copies the bits. A
    // failed size query gives an empty vector.
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(metafile, 0, nullptr));
    if (!bytes.empty()) GetEnhMetaFileBits(metafile, static_cast<UINT>(bytes.size()), bytes.data());
    return bytes;
}

// A picture object owning `handle` (released into it on success).
ComPtr<IPicture> PictureOf(PICTDESC description) {
    ComPtr<IPicture> picture;
    // TRUE hands the GDI handle to the picture, which then deletes it. Callers must release their
    // own owner after success, and keep it on failure.
    if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE,
                                        reinterpret_cast<void**>(picture.GetAddressOf()))))
        picture.Reset();
    return picture;
}

// A picture object read from a file's bytes; it keeps them for SaveAsFile.
ComPtr<IPicture> PictureFromFile(const std::vector<uint8_t>& bytes) {
    const ComPtr<IStream> stream = StreamFromBytes(bytes.data(), bytes.size());
    ComPtr<IPicture> picture;
    // FALSE for the run mode is what makes the picture keep its original format.
    if (!stream || FAILED(OleLoadPicture(stream.Get(), static_cast<LONG>(bytes.size()), FALSE, IID_IPicture,
                                         reinterpret_cast<void**>(picture.GetAddressOf()))))
        picture.Reset();
    return picture;
}

class PictureObjects : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(token_->Running());
        dpi_ = ScreenDpi(LOGPIXELSX);
        ASSERT_GT(dpi_, 0);
        // The tests use one dpi_ for both widths and heights, so the two axes must agree.
        ASSERT_EQ(ScreenDpi(LOGPIXELSY), dpi_);
    }

    // A fixture member outlives the images local to a test body, so GDI+ is still running when
    // they are destroyed.
    std::shared_ptr<GdiplusToken> token_ = GdiplusToken::Start();
    int dpi_ = 0;
};

}  // namespace

TEST_F(PictureObjects, PlaceableMetafileIsDrawnAtScreenResolution) {
    // 2880 x 1440 units at 1440 per inch: 2 x 1 inches.
    const std::vector<uint8_t> wmf = PlaceableWmf(2880, 1440, 1440);
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(wmf, token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypeMetafile);
    EXPECT_EQ(image.ColorFormat(), gdip_format::k32bppArgb);
    EXPECT_EQ(image.Width(), 2 * dpi_);
    EXPECT_EQ(image.Height(), dpi_);
    std::vector<uint8_t> kept;
    ASSERT_TRUE(image.SaveAsOriginalFormat(kept));
    EXPECT_EQ(kept, wmf);
}

TEST_F(PictureObjects, EnhancedMetafileBytesDrawnOpaqueWhereDrawnTransparentElsewhere) {
    const UniqueEnhMetaFile metafile = RedHalfEmf(dpi_);
    ASSERT_TRUE(metafile);
    const std::vector<uint8_t> emf = EmfBytes(metafile.get());
    ASSERT_GT(emf.size(), 88u);
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_Stream(emf, token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypeMetafile);
    // The frame is recorded in HIMETRIC and measured in pixels, so the size may be off by
    // rounding.
    EXPECT_NEAR(image.Width(), 2 * dpi_, 2);
    EXPECT_NEAR(image.Height(), dpi_, 2);
    // Samples the middle of each half: at 96 dpi, (48, 48) is red and (144, 48) has alpha 0.
    EXPECT_EQ(image.GetPixel(dpi_ / 2, dpi_ / 2), kOpaqueRed);
    EXPECT_EQ(image.GetPixel(dpi_ * 3 / 2, dpi_ / 2) >> 24, 0u);  // nothing drawn there
    std::vector<uint8_t> kept;
    ASSERT_TRUE(image.SaveAsOriginalFormat(kept));
    EXPECT_EQ(kept, emf);
}

TEST_F(PictureObjects, BadMetafileBytesAreRefusedAndThePictureStays) {
    const UniqueEnhMetaFile metafile = RedHalfEmf(dpi_);
    ASSERT_TRUE(metafile);
    const std::vector<uint8_t> emf = EmfBytes(metafile.get());
    const std::vector<uint8_t> wmf = PlaceableWmf(2880, 1440, 1440);
    // WmfNoResolution and WmfHugeSize come from the same builder, so their checksums are right and
    // the refusal must rest on the values. The huge one is 32767 inches a side, over three million
    // pixels at 96 dpi.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"EmfTruncatedHeader", Cut(emf, 40)},
        {"EmfTruncated", Cut(emf, emf.size() / 2)},
        {"EmfWrongMagic", Patched(emf, 40, {'X', 'X', 'X', 'X'})},
        {"EmfZeroed", std::vector<uint8_t>(emf.size(), 0)},
        {"WmfTruncated", Cut(wmf, 16)},
        {"WmfWrongMagic", Patched(wmf, 0, {'X'})},
        {"WmfNoResolution", PlaceableWmf(2880, 1440, 0)},
        {"WmfHugeSize", PlaceableWmf(0x7FFF, 0x7FFF, 1)},
    };
    const UniqueBitmap bitmap = test::PatternBitmap(3, 2);
    ASSERT_TRUE(bitmap);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh image holding the 3 x 2 bitmap for every case, so that a failed load can be seen
        // to leave the earlier picture and one case cannot affect the next.
        GdiplusImage image;
        ASSERT_TRUE(image.LoadPicture_DIBhandle(bitmap.get(), token_, true));
        EXPECT_FALSE(image.LoadPicture_Stream(c.bytes, token_, true));
        EXPECT_EQ(image.ImageType(), kImageTypeBitmap);
        EXPECT_EQ(image.Width(), 3);
        EXPECT_EQ(image.GetPixel(2, 1), PatternArgb(2, 1));
    }
}

TEST_F(PictureObjects, BitmapObjectLoadsAsABitmap) {
    UniqueBitmap bitmap = test::PatternBitmap(6, 4);
    ASSERT_TRUE(bitmap);
    PICTDESC description{sizeof(PICTDESC), PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap.get();
    const ComPtr<IPicture> picture = PictureOf(description);
    ASSERT_TRUE(picture);
    // Released only once the picture is known to exist; otherwise both owners would delete the
    // same bitmap, or neither would after a failure.
    bitmap.release();  // the picture owns it now
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_stdPicture(picture.Get(), token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypeBitmap);
    ASSERT_EQ(image.Width(), 6);
    // Opposite corners, so a picture loaded upside down or mirrored would show.
    EXPECT_EQ(image.GetPixel(5, 3), PatternArgb(5, 3));
    EXPECT_EQ(image.GetPixel(0, 0), PatternArgb(0, 0));
}

TEST_F(PictureObjects, EnhancedMetafileObjectIsDrawnAndKept) {
    const UniqueEnhMetaFile metafile = RedHalfEmf(dpi_);
    ASSERT_TRUE(metafile);
    const std::vector<uint8_t> emf = EmfBytes(metafile.get());
    const ComPtr<IPicture> picture = PictureFromFile(emf);
    ASSERT_TRUE(picture);
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_stdPicture(picture.Get(), token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypeEnhMetafilePicture);
    EXPECT_NEAR(image.Width(), 2 * dpi_, 1);
    EXPECT_NEAR(image.Height(), dpi_, 1);
    DWORD attributes = 0;
    ASSERT_EQ(picture->get_Attributes(&attributes), S_OK);
    // The object itself says whether it is transparent, and the expected pixel format follows:
    // with alpha if so, 24-bit without alpha if not. The red half must read as opaque in both
    // cases.
    if (attributes & PICTURE_TRANSPARENT) {
        EXPECT_EQ(image.ColorFormat(), gdip_format::k32bppArgb);
        EXPECT_EQ(image.GetPixel(dpi_ * 3 / 2, dpi_ / 2) >> 24, 0u);  // nothing drawn there
    } else {
        EXPECT_EQ(image.ColorFormat(), gdip_format::k24bppRgb);
    }
    EXPECT_EQ(image.GetPixel(dpi_ / 2, dpi_ / 2), kOpaqueRed);  // upright: the red half is the left one
    std::vector<uint8_t> kept;
    ASSERT_TRUE(image.SaveAsOriginalFormat(kept));
    // Guards the read of bytes 40 to 43, where an EMF header carries its signature. Unlike the
    // stream test, this one does not require the saved bytes to equal the input.
    ASSERT_GE(kept.size(), 44u);
    EXPECT_EQ(std::string(kept.begin() + 40, kept.begin() + 44), " EMF");
}

TEST_F(PictureObjects, IconObjectLoadsAsAnIconAndSavesItsFile) {
    // Rows are padded to four bytes: two 24-bit pixels take 6 bytes, padded to 8, and two mask
    // bits take 4.
    const std::vector<uint8_t> file =
        test::IconFile(1, {test::BitmapEntry(2, 2, 24, {}, test::Rows(2, 8, 0x40), test::Rows(2, 4, 0))});
    const ComPtr<IPicture> picture = PictureFromFile(file);
    ASSERT_TRUE(picture);
    GdiplusImage image;
    ASSERT_TRUE(image.LoadPicture_stdPicture(picture.Get(), token_, true));
    EXPECT_EQ(image.ImageType(), kImageTypeIcon);
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_EQ(image.GetPixel(1, 1), 0xFF404040u);  // mask bits 0: opaque
    ASSERT_NE(image.MultiImageInfo(), nullptr);
    std::vector<uint8_t> kept;
    ASSERT_TRUE(image.SaveAsOriginalFormat(kept));
    EXPECT_EQ(kept, file);
}

TEST_F(PictureObjects, PictureObjectsThatCannotLoadAnswerFalse) {
    GdiplusImage image;
    EXPECT_FALSE(image.LoadPicture_stdPicture(nullptr, token_, true));
    // An object of type none is created successfully yet holds no picture, a different case from
    // the null pointer above.
    PICTDESC none{sizeof(PICTDESC), PICTYPE_NONE};
    const ComPtr<IPicture> empty = PictureOf(none);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(image.LoadPicture_stdPicture(empty.Get(), token_, true));
    UniqueBitmap bitmap = test::PatternBitmap(2, 2);
    PICTDESC description{sizeof(PICTDESC), PICTYPE_BITMAP};
    description.bmp.hbitmap = bitmap.get();
    const ComPtr<IPicture> picture = PictureOf(description);
    ASSERT_TRUE(picture);
    bitmap.release();
    // The picture is a valid bitmap here, so the missing token is what makes the load fail.
    EXPECT_FALSE(image.LoadPicture_stdPicture(picture.Get(), nullptr, true));
    // The same image went through all three refusals and must still hold nothing.
    EXPECT_EQ(image.Handle(), nullptr);
}
