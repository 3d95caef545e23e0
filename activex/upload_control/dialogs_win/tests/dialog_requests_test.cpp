// What goes into the system's colour, font, print and page-setup dialogs, what comes out of a
// device mode, file titles and the dialogs' error: everything of those dialogs that needs no dialog
// on the screen.
#include <gtest/gtest.h>

#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <vector>

#include "activex/upload_control/dialogs_win/color_dialog.h"
#include "activex/upload_control/dialogs_win/dialog_error.h"
#include "activex/upload_control/dialogs_win/file_title.h"
#include "activex/upload_control/dialogs_win/font_dialog.h"
#include "activex/upload_control/dialogs_win/page_setup_dialog.h"
#include "activex/upload_control/dialogs_win/print_dialog.h"
#include "activex/upload_control/dialogs_win/printer_settings.h"
#include "common/win/win_error.h"

using namespace pelmora;

// Each row expects CC_RGBINIT, and anyColor chooses between CC_ANYCOLOR and CC_SOLIDCOLOR: exactly
// one of the two is set. The comparison is of the whole value, so a stray flag fails the row too.
TEST(DialogRequests, ColorDialogFlags) {
    struct Case {
        bool anyColor, fullOpen, preventFullOpen;
        DWORD flags;
    } const cases[] = {
        {false, false, false, CC_RGBINIT | CC_SOLIDCOLOR},
        {true, false, false, CC_RGBINIT | CC_ANYCOLOR},
        {false, true, false, CC_RGBINIT | CC_SOLIDCOLOR | CC_FULLOPEN},
        {true, false, true, CC_RGBINIT | CC_ANYCOLOR | CC_PREVENTFULLOPEN},
    };
    for (const Case& c : cases) {
        ColorDialogRequest request;
        request.anyColor = c.anyColor;
        request.fullOpen = c.fullOpen;
        request.preventFullOpen = c.preventFullOpen;
        EXPECT_EQ(ColorDialogFlags(request), c.flags) << c.anyColor << c.fullOpen << c.preventFullOpen;
    }
}

TEST(DialogRequests, CustomColorsStartAsTheSystemColours) {
    const CustomColors colours = SystemCustomColors();
    // The slot number doubles as the GetSysColor index: slot 5 must hold the system colour with
    // index 5.
    for (int32_t i = 0; i < CustomColors::kCount; ++i) EXPECT_EQ(colours.Get(i), GetSysColor(i)) << i;
}

// The font source depends on the request's flags and on whether there is a printer device context.
// CF_PRINTERFONTS without a context falls back to screen fonts, while a context with no source
// asked for gives printer fonts. CF_BOTH stays whole when a context is there.
TEST(DialogRequests, FontDialogFlags) {
    struct Case {
        const char* what;
        DWORD requested;
        bool color;
        // Zero stands for no limit. One nonzero bound is enough for CF_LIMITSIZE, as the rows with
        // 8 to 0 and 0 to 72 show.
        int32_t minimum, maximum;
        bool hasPrinterDc;
        DWORD flags;
    } const cases[] = {
        {"screen fonts", 0, false, 0, 0, false, CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS},
        {"a printer's fonts", 0, false, 0, 0, true, CF_INITTOLOGFONTSTRUCT | CF_PRINTERFONTS},
        {"printer fonts asked, no printer", CF_PRINTERFONTS, false, 0, 0, false,
         CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS},
        {"both asked, with a printer", CF_BOTH, false, 0, 0, true, CF_INITTOLOGFONTSTRUCT | CF_BOTH},
        {"a colour: effects", 0, true, 0, 0, false, CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_EFFECTS},
        {"a minimum: limits", 0, false, 8, 0, false, CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_LIMITSIZE},
        {"a maximum: limits", 0, false, 0, 72, false, CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_LIMITSIZE},
        {"hook and templates dropped", CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_ENABLETEMPLATEHANDLE | CF_FIXEDPITCHONLY,
         false, 0, 0, false, CF_INITTOLOGFONTSTRUCT | CF_SCREENFONTS | CF_FIXEDPITCHONLY},
    };
    for (const Case& c : cases) {
        FontDialogRequest request;
        request.flags = c.requested;
        // The colour is assigned only for the row that wants it: its mere presence brings
        // CF_EFFECTS, so setting it in each row would change the other expectations.
        if (c.color) request.color = RGB(1, 2, 3);
        request.minimumPoints = c.minimum;
        request.maximumPoints = c.maximum;
        EXPECT_EQ(FontDialogFlags(request, c.hasPrinterDc), c.flags) << c.what;
    }
}

// Each row starts from a default request and changes one field, so a wrong flag points to that
// field. PD_ALLPAGES is 0, which is why the rows that leave the range alone need not name it.
TEST(DialogRequests, PrintDialogFlags) {
    const DWORD base = PD_RETURNDC;
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas in the table convert to it only as long as they
        // capture nothing.
        void (*set)(PrintDialogRequest&);
        DWORD flags;
    } const cases[] = {
        {"all pages", [](PrintDialogRequest&) {}, base | PD_ALLPAGES},
        {"pages", [](PrintDialogRequest& r) { r.range = PrintRange::kPages; }, base | PD_PAGENUMS},
        {"selection", [](PrintDialogRequest& r) { r.range = PrintRange::kSelection; }, base | PD_SELECTION},
        {"no page numbers", [](PrintDialogRequest& r) { r.disablePageNumbers = true; }, base | PD_NOPAGENUMS},
        {"no selection", [](PrintDialogRequest& r) { r.disableSelection = true; }, base | PD_NOSELECTION},
        {"print to file hidden", [](PrintDialogRequest& r) { r.showPrintToFile = false; }, base | PD_HIDEPRINTTOFILE},
        {"print to file disabled", [](PrintDialogRequest& r) { r.disablePrintToFile = true; },
         base | PD_DISABLEPRINTTOFILE},
        {"print to file", [](PrintDialogRequest& r) { r.printToFile = true; }, base | PD_PRINTTOFILE},
        {"collate", [](PrintDialogRequest& r) { r.collate = true; }, base | PD_COLLATE},
        {"no warning", [](PrintDialogRequest& r) { r.preventWarning = true; }, base | PD_NOWARNING},
        {"hooks and templates dropped",
         [](PrintDialogRequest& r) {
             // The six hook and template flags would make the dialog look for procedures or
             // templates that the request has no fields for. PD_USEDEVMODECOPIESANDCOLLATE is
             // added to show that other flags still pass through.
             r.flags = PD_ENABLEPRINTHOOK | PD_ENABLESETUPHOOK | PD_ENABLEPRINTTEMPLATE | PD_ENABLESETUPTEMPLATE |
                       PD_ENABLEPRINTTEMPLATEHANDLE | PD_ENABLESETUPTEMPLATEHANDLE | PD_USEDEVMODECOPIESANDCOLLATE;
         },
         base | PD_USEDEVMODECOPIESANDCOLLATE},
    };
    for (const Case& c : cases) {
        PrintDialogRequest request;
        c.set(request);
        EXPECT_EQ(PrintDialogFlags(request), c.flags) << c.what;
    }
}

// Both margin flags are expected in each row, along with exactly one unit flag. The unit comes
// from the request's unit field: PSD_INHUNDREDTHSOFMILLIMETERS in the caller's flags is dropped
// when the field says inches.
TEST(DialogRequests, PageSetupFlags) {
    const DWORD base = PSD_MARGINS | PSD_MINMARGINS;
    struct Case {
        const char* what;
        void (*set)(PageSetupRequest&);
        DWORD flags;
    } const cases[] = {
        {"inches", [](PageSetupRequest&) {}, base | PSD_INTHOUSANDTHSOFINCHES},
        {"millimetres", [](PageSetupRequest& r) { r.unit = MarginUnit::kMillimetres; },
         base | PSD_INHUNDREDTHSOFMILLIMETERS},
        {"the unit is the request's, not the flags'",
         [](PageSetupRequest& r) { r.flags = PSD_INHUNDREDTHSOFMILLIMETERS; }, base | PSD_INTHOUSANDTHSOFINCHES},
        {"disabled parts",
         [](PageSetupRequest& r) {
             // All four switches go on together, so the row also checks that none of the disabling
             // flags displaces another.
             r.disableMargins = r.disableOrientation = r.disablePaper = r.disablePrinter = true;
         },
         base | PSD_INTHOUSANDTHSOFINCHES | PSD_DISABLEMARGINS | PSD_DISABLEORIENTATION | PSD_DISABLEPAPER |
             PSD_DISABLEPRINTER},
        {"hooks and templates dropped",
         [](PageSetupRequest& r) {
             // As for the print dialog, the hook and template flags must go while an unrelated
             // one, PSD_NONETWORKBUTTON, survives.
             r.flags = PSD_ENABLEPAGESETUPHOOK | PSD_ENABLEPAGEPAINTHOOK | PSD_ENABLEPAGESETUPTEMPLATE |
                       PSD_ENABLEPAGESETUPTEMPLATEHANDLE | PSD_NONETWORKBUTTON;
         },
         base | PSD_INTHOUSANDTHSOFINCHES | PSD_NONETWORKBUTTON},
    };
    for (const Case& c : cases) {
        PageSetupRequest request;
        c.set(request);
        EXPECT_EQ(PageSetupFlags(request), c.flags) << c.what;
    }
}

namespace {

// A printer that records what it was given and refuses one of the four settings.
class RecordingPrinter final : public DialogPrinter {
public:
    // The default of -1 equals none of the indexes 0 to 3, so such a printer accepts all four
    // settings.
    explicit RecordingPrinter(int refused = -1) : refused_(refused) {}
    void SetCopies(int32_t value) override { Set(0, value); }
    void SetOrientation(int32_t value) override { Set(1, value); }
    void SetPaperSize(int32_t value) override { Set(2, value); }
    void SetPrintQuality(int32_t value) override { Set(3, value); }
    // In the order copies, orientation, paper size, print quality, which is also the order of the
    // expected vector in the test below. A 0 means the setting was not stored.
    std::vector<int32_t> values = {0, 0, 0, 0};

private:
    void Set(int which, int32_t value) {
        // Throws before the store, so a refused setting keeps its 0. It has to be WinError, the
        // one type that PassToPrinter absorbs.
        if (which == refused_) throw WinError(E_INVALIDARG, L"not this printer's");
        values[static_cast<size_t>(which)] = value;
    }
    int refused_;
};

}  // namespace

TEST(DialogRequests, EachSettingReachesThePrinterWhenAnotherIsRefused) {
    // Four different nonzero values, so two settings passed to each other's setters would show,
    // and so would one that was not passed at all.
    const PrinterSettings settings{3, DMORIENT_LANDSCAPE, DMPAPER_A4, 600};
    // Five rounds: one with nothing refused, then one for each setting. With refused at 1 the
    // printer must end with 3, 0, DMPAPER_A4 and 600, which shows that the settings after the
    // refusal still arrive.
    for (int refused = -1; refused < 4; ++refused) {
        RecordingPrinter printer(refused);
        PassToPrinter(settings, printer);
        std::vector<int32_t> expected = {3, DMORIENT_LANDSCAPE, DMPAPER_A4, 600};
        if (refused >= 0) expected[static_cast<size_t>(refused)] = 0;
        EXPECT_EQ(printer.values, expected) << "refused " << refused;
    }
}

TEST(DialogRequests, SettingsOfADeviceMode) {
    DEVMODEW mode = {};
    mode.dmSize = sizeof mode;
    mode.dmCopies = 2;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmPaperSize = DMPAPER_LETTER;
    // DMRES_DRAFT is negative (-1), so the check below also proves that the sign survives the way
    // through the bytes.
    mode.dmPrintQuality = DMRES_DRAFT;
    std::vector<uint8_t> bytes(reinterpret_cast<const uint8_t*>(&mode),
                               reinterpret_cast<const uint8_t*>(&mode) + sizeof mode);
    // The vector is now longer than DEVMODEW. Reading must stop at the end of the structure and
    // leave the 40 extra bytes alone.
    bytes.resize(bytes.size() + 40, 0xAB);  // the driver's own part
    const PrinterSettings settings = SettingsOfDeviceMode(bytes);
    EXPECT_EQ(settings.copies, 2);
    EXPECT_EQ(settings.orientation, DMORIENT_PORTRAIT);
    EXPECT_EQ(settings.paperSize, DMPAPER_LETTER);
    EXPECT_EQ(settings.printQuality, DMRES_DRAFT);

    // No bytes at all gives the defaults: one copy, not the 0 that a zero-filled structure would
    // give.
    const PrinterSettings none = SettingsOfDeviceMode({});
    EXPECT_EQ(none.copies, 1);
    EXPECT_EQ(none.paperSize, 0);
    // 40 bytes end inside the device name, well before the copies field. The answer must be the
    // default 1, neither the 2 stored above nor a 0 from zero filling.
    bytes.resize(40);  // too short to reach the settings
    EXPECT_EQ(SettingsOfDeviceMode(bytes).copies, 1);
}

// The title is what follows the last separator, or the drive's colon when there is no separator,
// as in C:report.txt. Paths that name no single file give an empty title.
TEST(DialogRequests, FileTitles) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"C:\\Docs\\report.txt", L"report.txt"},
        {L"report.txt", L"report.txt"},
        {L"C:report.txt", L"report.txt"},
        {L"D:\\\u6587\u6863\\\u56FE.png", L"\u56FE.png"},
        {L"\\\\server\\share\\a b.doc", L"a b.doc"},
        {L"C:\\Docs\\", L""},       // ends in a separator
        {L"C:\\Docs\\*.txt", L""},  // a wildcard
        {L"", L""},
    };
    // PrintToString quotes and escapes the wide path, so a failure can name the rows with Chinese
    // characters as well.
    for (const auto& [path, title] : cases) EXPECT_EQ(FileTitleOf(path), title) << testing::PrintToString(path);
}

// The number ends up in the low 16 bits of the code: 1000 is 0x3E8 and gives 0x800A03E8, while
// FNERR_BUFFERTOOSMALL is 0x3003 and gives 0x80043003. The two plain numbers get the upper half
// 0x800A, the common dialogs' own errors 0x8004.
TEST(DialogRequests, DialogErrorsAreRaisedWithTheirNumbersCodeAndNoText) {
    struct Case {
        int32_t number;
        HRESULT code;
    } const cases[] = {
        {5, static_cast<HRESULT>(0x800A0005)},
        {1000, static_cast<HRESULT>(0x800A03E8)},
        {FNERR_BUFFERTOOSMALL, static_cast<HRESULT>(0x80043003)},
        {CDERR_DIALOGFAILURE, static_cast<HRESULT>(0x8004FFFF)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        try {
            RaiseDialogError(c.number);
            // Must not return: the line after it is reached only when nothing was thrown, and
            // without it such a case would pass unnoticed.
            ADD_FAILURE() << "nothing raised";
        } catch (const WinError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.description(), L"");
        }
    }
}
