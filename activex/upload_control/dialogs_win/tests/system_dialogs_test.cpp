// The system's colour, font, print and page-setup dialogs under Wine, answered by a driver thread
// as a user would, and what their calls answered when they could not be made or failed. The print
// and page-setup dialogs need a printer: the test installs one.
#include <gtest/gtest.h>

#include <windows.h>
#include <cderr.h>
#include <colordlg.h>
#include <commdlg.h>
#include <dlgs.h>

#include <string>

#include "activex/upload_control/dialogs_win/color_dialog.h"
#include "activex/upload_control/dialogs_win/font_dialog.h"
#include "activex/upload_control/dialogs_win/page_setup_dialog.h"
#include "activex/upload_control/dialogs_win/print_dialog.h"
#include "activex/upload_control/dialogs_win/printer_settings.h"
#include "activex/upload_control/dialogs_win/tests/dialog_driver.h"
#include "common/win/owners.h"
#include "tests/support/test_printer.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// Wine's title of the page-setup dialog ("Page Setup" on Windows).
const wchar_t kPageSetupTitle[] = L"Setup Page";

void SetText(HWND dialog, int id, const wchar_t* text) {
    if (HWND box = GetDlgItem(dialog, id)) SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

// Picks `item` in the drop-down list `id`, telling the dialog as a user's click does.
void ChooseInList(HWND dialog, int id, const wchar_t* item) {
    HWND box = GetDlgItem(dialog, id);
    if (!box || SendMessageW(box, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(item)) == CB_ERR)
        return;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
}

int CALLBACK KeepLastFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD type, LPARAM last) {
    auto& name = *reinterpret_cast<std::wstring*>(last);
    if ((type & TRUETYPE_FONTTYPE) && font->lfFaceName[0] != L'@' && name < font->lfFaceName) name = font->lfFaceName;
    return 1;
}

// A font family of the machine that is not the first in the dialog's list (which the dialog shows
// when it does not find the font it was given): the last TrueType one by name.
std::wstring LastFontFamily() {
    std::wstring name;
    const WindowDc screen(nullptr);
    LOGFONTW all = {};
    all.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExW(screen.get(), &all, KeepLastFamily, reinterpret_cast<LPARAM>(&name), 0);
    return name;
}

class RecordingPrinter final : public DialogPrinter {
public:
    void SetCopies(int32_t value) override { settings.copies = value; }
    void SetOrientation(int32_t value) override { settings.orientation = value; }
    void SetPaperSize(int32_t value) override { settings.paperSize = value; }
    void SetPrintQuality(int32_t value) override { settings.printQuality = value; }
    PrinterSettings settings{0, 0, 0, 0};
};

// The default printer as the prefix's profile names it ("" for none).
std::wstring ProfileDefault() {
    wchar_t entry[512] = {};
    return std::wstring(entry, GetProfileStringW(L"windows", L"device", L"", entry, 512));
}

// A printer whose papers have sizes (the page-setup dialog needs them), made the default printer for
// the test's time.
class WithPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        previousDefault_ = ProfileDefault();
        if (!InstallTestPrinter(kPrinter, kPapersTestDriver))
            GTEST_SKIP() << "no printer driver to install a printer with";
        ASSERT_TRUE(WriteProfileStringW(L"windows", L"device",
                                        L"Pelmora Dialogs Printer,Pelmora Test PostScript Papers,FILE:"));
    }
    void TearDown() override {
        WriteProfileStringW(L"windows", L"device", previousDefault_.empty() ? nullptr : previousDefault_.c_str());
        RemoveTestPrinter(kPrinter);
    }
    static constexpr const wchar_t* kPrinter = L"Pelmora Dialogs Printer";

private:
    std::wstring previousDefault_;
};

// No default printer for the test's time: the prefix's own setting is put back afterwards.
class WithoutDefaultPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        previousDefault_ = ProfileDefault();
        if (!previousDefault_.empty()) ASSERT_TRUE(WriteProfileStringW(L"windows", L"device", nullptr));
        ASSERT_EQ(ProfileDefault(), L"");
    }
    void TearDown() override {
        WriteProfileStringW(L"windows", L"device", previousDefault_.empty() ? nullptr : previousDefault_.c_str());
    }

private:
    std::wstring previousDefault_;
};

}  // namespace

TEST(SystemDialogs, ColorDialogGivesTheMixedColourAndKeepsTheCustomColours) {
    CustomColors custom = SystemCustomColors();
    custom.Set(3, RGB(1, 2, 3));
    ColorDialogRequest request;
    request.color = RGB(200, 100, 50);
    request.fullOpen = true;
    DialogDriver driver(L"Color", [](HWND dialog) {
        SetText(dialog, COLOR_RED, L"10");
        SetText(dialog, COLOR_GREEN, L"20");
        SetText(dialog, COLOR_BLUE, L"30");
        DialogDriver::PressOk(dialog);
    });
    EXPECT_EQ(ShowColorDialog(request, custom), RGB(10, 20, 30));
    EXPECT_TRUE(driver.found());
    EXPECT_EQ(custom.Get(3), RGB(1, 2, 3));
}

TEST(SystemDialogs, ColorDialogCancelledGivesNoColour) {
    CustomColors custom = SystemCustomColors();
    DialogDriver driver(L"Color", DialogDriver::PressCancel);
    EXPECT_EQ(ShowColorDialog({}, custom), std::nullopt);
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "a cancel is no failure";
    EXPECT_TRUE(driver.found());
}

TEST(SystemDialogs, FontDialogStartsFromTheFontAndGivesTheChoiceBack) {
    FontDialogRequest request;
    request.font.name = LastFontFamily();
    ASSERT_FALSE(request.font.name.empty()) << "no TrueType font on this machine";
    request.font.pointTenths = 120;
    request.font.weight = FW_BOLD;
    request.font.italic = true;
    request.color = RGB(0, 128, 0);
    DialogDriver driver(L"Font", [](HWND dialog) {
        ChooseInList(dialog, cmb3, L"16");
        DialogDriver::PressOk(dialog);
    });
    const std::optional<FontDialogChoice> choice = ShowFontDialog(request);
    EXPECT_TRUE(driver.found());
    ASSERT_TRUE(choice);
    EXPECT_EQ(choice->font.name, request.font.name);
    EXPECT_EQ(choice->font.pointTenths, 160);  // the user's size
    EXPECT_EQ(choice->font.weight, FW_BOLD);   // the rest as the dialog started
    EXPECT_TRUE(choice->font.italic);
    EXPECT_FALSE(choice->font.underline);
    EXPECT_EQ(choice->color, RGB(0, 128, 0));
    EXPECT_TRUE(choice->flags & CF_EFFECTS);
}

TEST(SystemDialogs, FontDialogCancelledGivesNoFont) {
    FontDialogRequest request;
    request.font.name = LastFontFamily();
    DialogDriver driver(L"Font", DialogDriver::PressCancel);
    EXPECT_EQ(ShowFontDialog(request), std::nullopt);
    EXPECT_TRUE(driver.found());
}

TEST(SystemDialogs, DialogsThatCannotBeMadeGiveNoChoice) {
    // An owner that is no window: the dialog cannot be made. Wine answers -1 (Windows 0, with
    // CDERR_DIALOGFAILURE): no choice either way, though the result is not 0.
    const auto noWindow = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x5678));
    ASSERT_FALSE(IsWindow(noWindow));
    DialogCallResult lastCall;
    {
        SCOPED_TRACE("colour");
        ColorDialogRequest request;
        request.owner = noWindow;
        CustomColors colours = SystemCustomColors();
        const CustomColors::Colours before = colours.All();
        EXPECT_EQ(ShowColorDialog(request, colours, &lastCall), std::nullopt);
        EXPECT_NE(lastCall.APIReturn(), 1);
        EXPECT_EQ(colours.All(), before);
    }
    {
        SCOPED_TRACE("font");
        FontDialogRequest request;
        request.owner = noWindow;
        EXPECT_EQ(ShowFontDialog(request, &lastCall), std::nullopt);
        EXPECT_NE(lastCall.APIReturn(), 1);
    }
}

TEST_F(WithoutDefaultPrinter, PrintDialogFailsWithItsError) {
    DialogCallResult lastCall;
    PrintDialogRequest request;
    request.flags = PD_RETURNDEFAULT;  // the default printer's settings, without showing the dialog
    EXPECT_EQ(ShowPrintDialog(request, &lastCall), std::nullopt);
    EXPECT_EQ(lastCall.APIReturn(), 0);
    EXPECT_EQ(lastCall.ExtendedError(), static_cast<uint32_t>(PDERR_NODEFAULTPRN));
}

TEST_F(WithPrinter, PrintDialogGivesTheRangeCopiesAndADeviceContext) {
    RecordingPrinter printer;
    PrintDialogRequest request;
    request.range = PrintRange::kPages;
    request.fromPage = 2;
    request.toPage = 5;
    request.copies = 3;
    request.printer = &printer;
    DialogDriver driver(L"Print", DialogDriver::PressOk);
    const std::optional<PrintDialogChoice> choice = ShowPrintDialog(request);
    EXPECT_TRUE(driver.found());
    ASSERT_TRUE(choice) << "extended error " << CommDlgExtendedError();
    EXPECT_TRUE(choice->dc);
    EXPECT_EQ(GetDeviceCaps(choice->dc.get(), TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(choice->range, PrintRange::kPages);
    EXPECT_EQ(choice->fromPage, 2);
    EXPECT_EQ(choice->toPage, 5);
    EXPECT_EQ(choice->copies, 3);
    const PrinterSettings settings = SettingsOfDeviceMode(choice->deviceMode);
    EXPECT_GT(settings.paperSize, 0);
    EXPECT_EQ(printer.settings.copies, 3);
    EXPECT_EQ(printer.settings.orientation, settings.orientation);
    EXPECT_EQ(printer.settings.paperSize, settings.paperSize);
    EXPECT_EQ(printer.settings.printQuality, settings.printQuality);
    EXPECT_EQ(std::wstring(DeviceModeOf(choice->deviceMode).dmDeviceName), kPrinter);
}

TEST_F(WithPrinter, PrintDialogCancelledGivesNothingAndTouchesNoPrinter) {
    RecordingPrinter printer;
    PrintDialogRequest request;
    request.printer = &printer;
    DialogDriver driver(L"Print", DialogDriver::PressCancel);
    EXPECT_EQ(ShowPrintDialog(request), std::nullopt);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_TRUE(driver.found());
    EXPECT_EQ(printer.settings.copies, 0);
}

TEST_F(WithPrinter, PageSetupGivesTheMarginsBackInWholeUnits) {
    struct Case {
        MarginUnit unit;
        PageMargins margins;
    } const cases[] = {
        {MarginUnit::kMillimetres, {25, 20, 15, 10}},
        {MarginUnit::kInches, {1, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        RecordingPrinter printer;
        PageSetupRequest request;
        request.unit = c.unit;
        request.margins = c.margins;
        request.printer = &printer;
        DialogDriver driver(kPageSetupTitle, DialogDriver::PressOk);
        const std::optional<PageSetupChoice> choice = ShowPageSetupDialog(request);
        EXPECT_TRUE(driver.found());
        ASSERT_TRUE(choice) << "extended error " << CommDlgExtendedError();
        EXPECT_EQ(choice->margins, c.margins);
        EXPECT_GT(choice->paperSize, 0);
        EXPECT_EQ(printer.settings.paperSize, choice->paperSize);
        EXPECT_EQ(printer.settings.orientation, choice->orientation);
        EXPECT_EQ(printer.settings.printQuality, choice->printQuality);
    }
}
