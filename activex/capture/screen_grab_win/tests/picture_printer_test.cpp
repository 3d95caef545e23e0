// Printing a picture to fit a page: through a stand-in printer (the order of the steps and the
// arithmetic in the printer's own scale) and through device contexts (a memory context standing in for
// a page, and the prefix's test printer, whose page turns and begins at the first drawing).
#include <windows.h>
#include <olectl.h>
#include <winspool.h>

#include <gtest/gtest.h>

#include <wrl/client.h>

#include <filesystem>
#include <string>
#include <vector>

#include "activex/capture/screen_grab_win/bitmap_picture.h"
#include "activex/capture/screen_grab_win/picture_printer.h"
#include "activex/capture/screen_grab_win/printer_dc_page.h"
#include "activex/capture/screen_grab_win/tests/grab_test_support.h"
#include "common/win/owners.h"
#include "common/win/top_down_bitmap.h"
#include "common/win/win_error.h"
#include "tests/support/test_printer.h"
#include "tests/support/unique_name.h"

using Microsoft::WRL::ComPtr;
using namespace pelmora;
using pelmora::testing::PixelOf;

namespace {

// Both colours have three different channel values, so a print that swapped red and blue would
// fail the pixel checks.
constexpr COLORREF kLeft = RGB(200, 30, 90);
constexpr COLORREF kRight = RGB(20, 160, 60);

// A picture of width x height screen pixels, its left half kLeft and its right half kRight.
ComPtr<IPicture> TwoHalvesPicture(int width, int height) {
    // The bitmap is made from the screen's context because a new memory context holds a one-pixel
    // monochrome bitmap, and a bitmap compatible with that would have no colour.
    const WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    EXPECT_TRUE(dc && bitmap);
    {
        // The block ends the selection before the bitmap moves into the picture. GDI allows a
        // bitmap in only one context at a time, so one still held here could not be selected
        // elsewhere.
        const SelectedObject selected(dc.get(), bitmap.get());
        const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
        // FillRect leaves out the right and bottom edges, so the halves meet without overlap: a
        // width of 200 gives columns 0 to 99 and 100 to 199. An odd width gives the extra column
        // to the right half.
        const RECT left{0, 0, width / 2, height};
        const RECT right{width / 2, 0, width, height};
        SetDCBrushColor(dc.get(), kLeft);
        FillRect(dc.get(), &left, brush);
        SetDCBrushColor(dc.get(), kRight);
        FillRect(dc.get(), &right, brush);
    }
    return CreateBitmapPicture(std::move(bitmap), UniquePalette());
}

// The size in hundredths of a millimetre, as the picture itself reports it. The tests take their
// expected ratio from it, not from the pixel counts.
SIZE HimetricSize(IPicture* picture) {
    OLE_XSIZE_HIMETRIC width = 0;
    OLE_YSIZE_HIMETRIC height = 0;
    EXPECT_EQ(picture->get_Width(&width), S_OK);
    EXPECT_EQ(picture->get_Height(&height), S_OK);
    return {width, height};
}

// A printer whose scale is twips and whose page is a letter sheet, portrait 12240 x 15840.
class StandInPrinter : public PicturePrinter {
public:
    // Fails the test when a page side was read earlier: the sides swap on a turn, so a fit worked
    // out before it would use the wrong page.
    void SetOrientation(PageOrientation orientation) override {
        EXPECT_FALSE(measured) << "the page is measured after it turned";
        this->orientation = orientation;
        ++turns;
    }
    double PageWidth() const override {
        // Reading a side is what sets the flag SetOrientation checks. The flag is mutable because
        // the measuring methods are const.
        measured = true;
        return orientation == PageOrientation::kLandscape ? longSide : shortSide;
    }
    double PageHeight() const override {
        measured = true;
        return orientation == PageOrientation::kLandscape ? shortSide : longSide;
    }
    // An inch is 1440 twips or 2540 hundredths of a millimetre, so the page's 12240 twips are 8.5
    // inches or 21590. The axis is ignored since both directions share one scale.
    double ToHimetric(double length, PageAxis) const override { return length * 2540.0 / 1440.0; }
    double FromHimetric(double himetric, PageAxis) const override { return himetric * 1440.0 / 2540.0; }
    void DrawPicture(IPicture* picture, double left, double top, double width, double height) override {
        // Only the raw pointer is recorded, without a reference, so the caller's picture must
        // outlive any use of the record.
        drawn.push_back({picture, left, top, width, height});
    }

    struct Drawing {
        IPicture* picture;
        double left, top, width, height;
    };
    // The sides are kept by length, not as width and height, so a turn only changes which one each
    // measuring method returns.
    double shortSide = 12240;
    double longSide = 15840;
    PageOrientation orientation = PageOrientation::kPortrait;
    int turns = 0;
    mutable bool measured = false;
    std::vector<Drawing> drawn;
};

}  // namespace

TEST(PrintPictureToFitPage, TurnsThePageAndFillsItsWidthOrHeight) {
    // fullWidth tells which side stops the growth. At the full 15840 width the 110 x 100 picture
    // would be 14400 high, more than the 12240 available, so it takes the full height and is about
    // 13464 wide. The 200 x 100 picture needs only 7920 and takes the full width.
    struct Case {
        int width, height;
        PageOrientation orientation;
        bool fullWidth;
    } const cases[] = {
        {200, 100, PageOrientation::kLandscape, true},   // 2:1 on 15840 x 12240: the width limits
        {110, 100, PageOrientation::kLandscape, false},  // nearly square: the height limits
        {100, 300, PageOrientation::kPortrait, false},   // 1:3 on 12240 x 15840: the height limits
        {100, 100, PageOrientation::kPortrait, true},    // square on portrait: the width limits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const ComPtr<IPicture> picture = TwoHalvesPicture(c.width, c.height);
        const SIZE himetric = HimetricSize(picture.Get());
        StandInPrinter printer;
        // The printer starts in the opposite orientation, so the right final orientation can only
        // come from a call to SetOrientation.
        printer.orientation =
            c.orientation == PageOrientation::kLandscape ? PageOrientation::kPortrait : PageOrientation::kLandscape;
        PrintPictureToFitPage(printer, picture.Get());
        EXPECT_EQ(printer.orientation, c.orientation);
        // One turn exactly: repeated calls would pass the orientation check above but fail here.
        EXPECT_EQ(printer.turns, 1);
        ASSERT_EQ(printer.drawn.size(), 1u);
        const StandInPrinter::Drawing& drawn = printer.drawn[0];
        EXPECT_EQ(drawn.picture, picture.Get());
        EXPECT_EQ(drawn.left, 0);
        EXPECT_EQ(drawn.top, 0);
        // Read after printing, so these are the sides of the turned page, the ones the fit had to
        // use.
        const double pageWidth = printer.PageWidth();
        const double pageHeight = printer.PageHeight();
        // The ratio of pixels would be too coarse for the 1e-9 tolerance. At 96 dots per inch, 110
        // and 100 pixels are 2910.4 and 2645.8 hundredths of a millimetre, and whole units lose
        // the fractions, so the ratio is no longer exactly 1.1.
        const double ratio = static_cast<double>(himetric.cx) / himetric.cy;
        if (c.fullWidth) {
            EXPECT_NEAR(drawn.width, pageWidth, 1e-9);
            EXPECT_NEAR(drawn.height, pageWidth / ratio, 1e-9);
        } else {
            EXPECT_NEAR(drawn.width, pageHeight * ratio, 1e-9);
            EXPECT_NEAR(drawn.height, pageHeight, 1e-9);
        }
    }
}

TEST(PrintPictureToFitPage, NothingToPrintIsAnError) {
    StandInPrinter printer;
    EXPECT_THROW(PrintPictureToFitPage(printer, nullptr), WinError);
    const ComPtr<IPicture> picture = TwoHalvesPicture(20, 10);
    // A zero short side leaves the page without area in both orientations, so the expected error
    // does not depend on which way the picture turns the page.
    printer.shortSide = 0;
    EXPECT_THROW(PrintPictureToFitPage(printer, picture.Get()), WinError) << "a page without area";
    // Both failures must come before DrawPicture, so that an error leaves nothing half printed.
    EXPECT_TRUE(printer.drawn.empty());
}

TEST(PrinterDcPage, DrawsOnAMemoryPageAtTheFittedSize) {
    // A memory context's page is the screen's size; it has one shape and no pages to begin.
    const WindowDc screen(nullptr);
    UniqueMemoryDc dc(CreateCompatibleDC(screen.get()));
    ASSERT_TRUE(dc);
    const int pageWidth = GetDeviceCaps(dc.get(), HORZRES);
    const int pageHeight = GetDeviceCaps(dc.get(), VERTRES);
    // The 2:1 picture must be limited by the width, and a row must remain below it for the blank
    // check. On a 1920 x 1080 screen it is 960 high and row 961 is still on the page.
    ASSERT_GT(pageHeight, pageWidth / 2 + 1) << "the screen is less than twice as wide as high";
    // The pixel lookup below counts rows from the top and reads four bytes a pixel without row
    // padding, so the bitmap must have that layout.
    BITMAPINFO info = TopDownBitmapInfo(pageWidth, pageHeight);
    void* bits = nullptr;
    UniqueBitmap page(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(page);
    // Declared after the context and the page, so it is destroyed before both of them.
    const SelectedObject selected(dc.get(), page.get());
    ASSERT_TRUE(selected);
    const RECT all{0, 0, pageWidth, pageHeight};
    // The page is painted white first so that pixels the print did not touch can be told from the
    // picture.
    ASSERT_TRUE(FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))));

    const ComPtr<IPicture> picture = TwoHalvesPicture(200, 100);
    PrinterDcPage printer(dc.get(), nullptr);
    PrintPictureToFitPage(printer, picture.Get());
    EXPECT_FALSE(printer.pageStarted());
    // GDI may still hold drawing calls in its batch; they must be carried out before the bitmap's
    // memory is read directly.
    ASSERT_TRUE(GdiFlush());
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // The mask drops the top byte, which carries no colour and which GDI drawing does not keep at
    // a fixed value.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y) * pageWidth + x] & 0xFFFFFF; };
    const int fittedHeight = pageWidth / 2;  // the 2:1 picture across the page's whole width
    EXPECT_EQ(at(0, 0), PixelOf(kLeft)) << "from the page's top-left corner";
    // Two pixels inside the middle and the bottom edge, because scaling may round those borders by
    // a pixel.
    EXPECT_EQ(at(pageWidth / 2 - 2, fittedHeight - 2), PixelOf(kLeft));
    // The last column must be covered, which shows that the picture spans the whole width and is
    // not merely drawn from the corner.
    EXPECT_EQ(at(pageWidth - 1, 0), PixelOf(kRight)) << "to the page's right edge";
    EXPECT_EQ(at(pageWidth - 1, fittedHeight - 2), PixelOf(kRight));
    EXPECT_EQ(at(0, fittedHeight + 1), 0xFFFFFFu) << "below the picture the page stays blank";
    EXPECT_EQ(at(pageWidth - 1, pageHeight - 1), 0xFFFFFFu);
}

TEST(PrinterDcPage, ATurnTheDeviceRefusesThrowsAndKeepsTheSettings) {
    // A metafile context takes no device mode: a page that must turn cannot.
    UniqueEnhMetaFile done;
    {
        const HDC recording = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(recording, nullptr);
        DEVMODEW settings{};
        // A device mode must state its own size, and dmFields must mark the orientation as set, or
        // the value in dmOrientation does not count.
        settings.dmSize = sizeof(settings);
        settings.dmFields = DM_ORIENTATION;
        settings.dmOrientation = DMORIENT_PORTRAIT;
        PrinterDcPage printer(recording, &settings);
        EXPECT_NO_THROW(printer.SetOrientation(PageOrientation::kPortrait)) << "no turn, nothing to refuse";
        EXPECT_THROW(printer.SetOrientation(PageOrientation::kLandscape), WinError);
        // The settings must still describe the device's real state after a refusal; a landscape
        // value left here would make a later request for landscape look already fulfilled.
        EXPECT_EQ(settings.dmOrientation, DMORIENT_PORTRAIT);
        // Closing ends the recording context and returns a metafile handle, which is then owned by
        // `done`; the context must not be used after this.
        done.reset(CloseEnhMetaFile(recording));
    }
    EXPECT_TRUE(done);
}

namespace {

// The prefix's test printer for one test, its output going to a file of the test's temporary folder.
class TestPrinterPage : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver description that names its papers: without one the page has no size.
        if (!pelmora::testing::InstallTestPrinter(name_.c_str(), pelmora::testing::kPapersTestDriver))
            GTEST_SKIP() << "no printer driver to install a printer with";
        UniquePrinter printer;
        ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(name_.c_str()), printer.out(), nullptr));
        // Called without a buffer, this returns the number of bytes needed. That can exceed
        // sizeof(DEVMODEW), because the driver may keep private data behind the public part.
        const LONG size =
            DocumentPropertiesW(nullptr, printer.get(), const_cast<LPWSTR>(name_.c_str()), nullptr, nullptr, 0);
        ASSERT_GT(size, 0);
        settingsBlock_.resize(static_cast<size_t>(size));
        // The second call fills the block with the printer's default settings, which keeps the
        // driver's private part consistent with the public fields.
        ASSERT_EQ(DocumentPropertiesW(nullptr, printer.get(), const_cast<LPWSTR>(name_.c_str()), settings(), nullptr,
                                      DM_OUT_BUFFER),
                  IDOK);
        // The flag makes the orientation count. Starting in portrait means that the 2:1 picture
        // must cause a real turn.
        settings()->dmFields |= DM_ORIENTATION;
        settings()->dmOrientation = DMORIENT_PORTRAIT;
        dc_.reset(CreateDCW(nullptr, name_.c_str(), nullptr, settings()));
        ASSERT_TRUE(dc_);
        wchar_t temp[MAX_PATH] = {};
        ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
        // A named output file keeps the job away from a port and lets the test look at the result.
        output_ = std::wstring(temp) + L"fit-page.ps";
        DOCINFOW document{};
        document.cbSize = sizeof(document);
        document.lpszDocName = L"fit page";
        document.lpszOutput = output_.c_str();
        // The document is started but no page is: a context can take new settings only between
        // pages, so the turn must still be possible when the test begins.
        ASSERT_GT(StartDocW(dc_.get(), &document), 0);
    }
    void TearDown() override {
        // The context is released before the printer it was opened on is removed. This also runs
        // after a skipped or failed SetUp, when dc_ may still be empty.
        dc_.reset();
        pelmora::testing::RemoveTestPrinter(name_.c_str());
    }
    // A view into settingsBlock_, valid as long as the vector is not resized; SetUp resizes it
    // before the first use.
    DEVMODEW* settings() { return reinterpret_cast<DEVMODEW*>(settingsBlock_.data()); }

    const std::wstring name_ = L"Pelmora Fit " + pelmora::testing::UniqueTestName();
    // Held as bytes because the driver decides the size. The block outlives the PrinterDcPage of a
    // test, which changes the orientation in it.
    std::vector<BYTE> settingsBlock_;
    UniquePrinterDc dc_;
    std::wstring output_;
};

}  // namespace

TEST_F(TestPrinterPage, TurnsBeforeThePageBeginsWithTheDrawing) {
    // The portrait sizes are kept from before the print, since the same queries give the swapped
    // values once the page has turned.
    const int portraitWidth = GetDeviceCaps(dc_.get(), HORZRES);
    const int portraitHeight = GetDeviceCaps(dc_.get(), VERTRES);
    ASSERT_LT(portraitWidth, portraitHeight);
    PrinterDcPage printer(dc_.get(), settings());
    // The temporary picture lives until the end of this statement, so the raw pointer stays valid
    // for the whole print.
    PrintPictureToFitPage(printer, TwoHalvesPicture(200, 100).Get());
    EXPECT_EQ(settings()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(GetDeviceCaps(dc_.get(), HORZRES), portraitHeight) << "the page turned";
    EXPECT_EQ(GetDeviceCaps(dc_.get(), VERTRES), portraitWidth);
    EXPECT_TRUE(printer.pageStarted()) << "the drawing began the page";
    // GDI refuses new device settings between StartPage and EndPage, so a late turn has to be
    // reported as an error.
    EXPECT_THROW(printer.SetOrientation(PageOrientation::kPortrait), WinError) << "a begun page does not turn";
    // Printing leaves the page open, so the caller ends the page first and then the document.
    EXPECT_GT(EndPage(dc_.get()), 0);
    EXPECT_GT(EndDoc(dc_.get()), 0);
    std::error_code error;
    EXPECT_GT(std::filesystem::file_size(output_, error), 0u) << "the page was printed";
}
