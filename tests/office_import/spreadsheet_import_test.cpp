// ImportExcelSheet, PasteExcel and GetExcelWorkSheetName end to end: the registered library, the
// stand-in spreadsheet programs (Excel.Application, ET.Application) and the local upload server,
// polled as a page does.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "activex/core/clipboard_win/tests/clipboard_writer.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/image_win/gdiplus_codecs.h"
#include "activex/office/wordhtml/sheet_html.h"
#include "common/win/gdiplus_owners.h"
#include "tests/doubles/office_automation/support/office_double_control.h"
#include "tests/doubles/office_automation/support/solid_bitmap.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"
#include "tests/support/test_text.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

std::wstring Workbook(const std::string& name) {
    return SourceTreePath("activex/office/excel_win/tests/fixtures/" + name);
}

std::wstring FixtureText(const std::string& relative) { return ReadTextFile(SourceTreePath(relative)); }

// Expected results for three.xlsx are built from these two pages: index 0 gives A followed by C,
// index 3 gives C alone. Sheet B adds nothing.
const char kSheetA[] = "activex/office/wordhtml/tests/fixtures/sheet_import/input.html";
const char kSheetC[] = "activex/office/excel_win/tests/fixtures/sheet_c.html";

// Runs the library's own clean-up directly on a page. A test that compares with it checks that the
// import hands over the right page and options and joins the parts in order, not the clean-up
// rules themselves.
WordHtmlResult Cleaned(const std::wstring& flag, const std::wstring& html, const std::wstring& options,
                       const std::wstring& styleSheet = L"") {
    SheetHtmlRequest request;
    request.doFlag = flag;
    request.html = html;
    request.options = options;
    request.styleSheet = styleSheet;
    return OptimizeSheetHtml(request);
}

namespace fs = std::filesystem;

// Copied cells as Excel puts them on the clipboard.
void CopySheetHtml(const std::string& head, const std::string& fragment) {
    ClipboardWriter().Format(
        L"HTML Format", HtmlClipboardBlockFor("<html><head>" + head + "</head><body><!--StartFragment-->" + fragment +
                                                  "<!--EndFragment--></body></html>",
                                              "") +
                            '\0');
}

// Width, height and every pixel (ARGB) of a picture file's bytes; width 0 when GDI+ cannot decode them.
struct DecodedPicture {
    UINT width = 0, height = 0;
    std::vector<uint32_t> pixels;
};
// Any failure returns the picture as it was made, with width and height 0 and no pixels, so a
// caller has to check the size before it trusts a pixel count.
DecodedPicture Decode(const std::string& bytes) {
    // Declared first so that it is destroyed last; the image below has to be freed while GDI+ is
    // still running.
    const GdiplusSession gdiplus;
    DecodedPicture picture;
    Microsoft::WRL::ComPtr<IStream> stream = StreamFromBytes(bytes.data(), bytes.size());
    Gdiplus::GpBitmap* decoded = nullptr;
    if (!gdiplus || !stream || GP::GdipCreateBitmapFromStream(stream.Get(), &decoded) != Gdiplus::Ok) return picture;
    // Takes ownership only after the decoding succeeded. `decoded` stays usable as a plain pointer
    // for the pixel calls below.
    const UniqueGpImage image(decoded);
    GP::GdipGetImageWidth(image.get(), &picture.width);  // 0 when unreadable: no pixels then
    GP::GdipGetImageHeight(image.get(), &picture.height);
    // Row by row, so pixel (x, y) lands at y * width + x: in a picture 110 wide, (5, 2) is entry
    // 225.
    for (UINT y = 0; y < picture.height; ++y) {
        for (UINT x = 0; x < picture.width; ++x) {
            Gdiplus::ARGB pixel = 0;
            GP::GdipBitmapGetPixel(decoded, static_cast<INT>(x), static_cast<INT>(y), &pixel);
            picture.pixels.push_back(pixel);
        }
    }
    return picture;
}

// Text just inserted is skipped: replacing "a" by "aa" in "aba" gives "aabaa" and stops. An empty
// `from` is not allowed, since it would match without end.
std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Imports and pastes go through CallAndWait and are read from the editor afterwards, while the
// sheet names come back directly from their call. Unlike a mark in the log, ApplicationsMade
// counts from the start of the test, so expected values add up over several calls.
class SpreadsheetImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
    }
    // Each spreadsheet program that was created must have been quit and released as often. Tests
    // that only paste have 0 on both sides.
    void TearDown() override {
        for (const char* progId : {"Excel.Application", "ET.Application"}) {
            const std::string p = progId;
            const size_t made = office.Count(p + " Create");
            EXPECT_EQ(office.Count(p + " Quit"), made) << office.LogText();
            EXPECT_EQ(office.Count(p + " Released"), made) << office.LogText();
        }
    }

    DispatchClient NewEditor() {
        DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
        EXPECT_TRUE(editor);
        editor.Put(L"SendUrl", server.Url(L"/upload?id=12"));
        editor.Put(L"LocalExt", L"png|jpg|gif");
        editor.Put(L"LocalSize", L"1000");
        return editor;
    }

    static bool CallAndWait(DispatchClient& editor, const std::wstring& method, std::initializer_list<Variant> args) {
        const CallResult call = editor.Call(method, args);
        EXPECT_EQ(call.code, S_OK) << call.description;
        // Several tests call more than once on one editor. This works only because a method takes
        // Status off "ok" before it returns; otherwise the first poll would accept the result of
        // the call before.
        for (int waited = 0; waited < 30000; waited += 20) {
            if (editor.GetText(L"Status") == L"ok") return true;
            WaitMilliseconds(20);
        }
        return false;
    }

    // "E" for Excel, "T" for the WPS spreadsheet program, in the order they were made.
    std::string ApplicationsMade() const {
        std::string made;
        // Reads the whole log, so an Excel import followed by a WPS one gives "ET", and a call
        // that starts nothing leaves the text unchanged.
        for (const std::string& line : office.Log()) {
            if (line == "Excel.Application Create") made += "E";
            if (line == "ET.Application Create") made += "T";
        }
        return made;
    }

    std::string Stored(const std::wstring& address) const {
        // Everything after the last slash of the address is the file's name in the server's store.
        return ReadAll(server.StorePath(address.substr(address.rfind(L'/') + 1)));
    }

    ComApartment apartment;
    TestServer server;
    OfficeDoubleControl office;
};

}  // namespace

TEST_F(SpreadsheetImport, SheetNamesOfTheWorkbookOrNoneForAFileOfAnotherKind) {
    DispatchClient editor = NewEditor();
    // The names are the return value of the call, so there is no Status to wait for.
    CallResult names = editor.Call(L"GetExcelWorkSheetName", {Workbook("three.xlsx")});
    EXPECT_EQ(names.code, S_OK) << names.description;
    // One name per line, with no line break after the last.
    EXPECT_EQ(names.value.Text(), L"A\r\nB\r\nC");
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(ApplicationsMade(), "E");

    names = editor.Call(L"GetExcelWorkSheetName", {Workbook("book.et")});
    EXPECT_EQ(names.value.Text(), L"One\r\nTwo\r\nThree");
    // The "E" is still from the first workbook; this call added only the "T".
    EXPECT_EQ(ApplicationsMade(), "ET") << "a workbook of WPS is asked of WPS first";

    // One file exists but has the wrong extension, the other has the right extension but does not
    // exist. Both give S_OK, no names and the same error text.
    for (const std::string& refused : {std::string("sheet_c.html"), std::string("missing.xlsx")}) {
        names = editor.Call(L"GetExcelWorkSheetName", {Workbook(refused)});
        EXPECT_EQ(names.code, S_OK);
        EXPECT_EQ(names.value.Text(), L"") << refused;
        EXPECT_EQ(editor.GetText(L"Error"), L"InvalidFile:xls|xlsx|et") << refused;
    }
    // Unchanged from before the loop: both files were refused without starting a program.
    EXPECT_EQ(ApplicationsMade(), "ET");
}

TEST_F(SpreadsheetImport, ImportAsHtmlUploadsThePicturesOfThePublishedSheets) {
    // The same text goes to the import and to Cleaned below. With different options the two
    // results could not be equal.
    const std::wstring options = L"mode:html;optimizemode:1;opt1vml:1";
    DispatchClient editor = NewEditor();
    // Index 0 stands for all sheets; a single sheet is counted from 1.
    ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("three.xlsx"), 0, options}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    const WordHtmlResult a = Cleaned(L"import", FixtureText(kSheetA), options);
    const WordHtmlResult c = Cleaned(L"import", FixtureText(kSheetC), options);
    // The styles of the published sheets are joined in sheet order, as are the bodies further
    // down.
    EXPECT_EQ(editor.GetText(L"Style"), a.style + c.style);

    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 1u) << editor.GetText(L"Body");
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"image001.png");
    // The clean-up result still has the address inside the export folder, so that one address is
    // exchanged for the uploaded one before comparing.
    EXPECT_EQ(editor.GetText(L"Body"),
              ReplaceAll(a.body + c.body, L"Pelmora_Temp_Excel_Sheet1.files/image001.png", saved[0]));
    EXPECT_EQ(Stored(saved[0]), ReadAll(SourceTreePath("activex/office/word_win/tests/fixtures/image001.png")));
    // Two pages for a workbook of three sheets: B is not published.
    EXPECT_EQ(office.Count("Excel.Application Publish True"), 2u) << office.LogText();
    EXPECT_EQ(ApplicationsMade(), "E") << "api 1 (the default) is Excel only";
}

TEST_F(SpreadsheetImport, WithoutModeTheSheetIsImportedAsHtml) {
    DispatchClient editor = NewEditor();
    // Index 3 picks sheet C alone, and leaving out "mode" must give the same as "mode:html".
    ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("three.xlsx"), 3, L"optimizemode:1"}));
    EXPECT_EQ(editor.GetText(L"Body"), Cleaned(L"import", FixtureText(kSheetC), L"optimizemode:1").body);
    EXPECT_EQ(office.Count("Excel.Application Publish True"), 1u);
}

TEST_F(SpreadsheetImport, WpsSheetPicturesAreUploadedFromTheSavedWorkbooksFolder) {
    const std::wstring options = L"mode:html;optimizemode:1;api:0";
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("pictures.et"), 0, options}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(ApplicationsMade(), "T") << "Excel is tried only when WPS fails";
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 1u) << editor.GetText(L"Body");
    // The address is checked as the value of a src attribute, so finding it elsewhere in the body
    // would not be enough.
    EXPECT_NE(editor.GetText(L"Body").find(L"src=\"" + saved[0] + L"\""), std::wstring::npos)
        << editor.GetText(L"Body");
    // No tag may keep pointing into the temporary folder the workbook was saved to.
    EXPECT_EQ(editor.GetText(L"Body").find(L"Pelmora_Temp_ET.files"), std::wstring::npos);
}

TEST_F(SpreadsheetImport, TheSecondSuiteIsTriedWhenTheFirstFails) {
    // The refusal stays in force for both imports below; they differ only in "api".
    office.Refuse(L"ET.Application");
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("three.xlsx"), 3, L"mode:html;api:2"}));
    // Only the beginning is fixed, as the rest is the system's description of the failure.
    EXPECT_EQ(editor.GetText(L"Error").rfind(L"CreateObject:", 0), 0u) << editor.GetText(L"Error");
    EXPECT_EQ(editor.GetText(L"SavedFiles"), L"");
    EXPECT_EQ(ApplicationsMade(), "") << "api 2 is WPS only";

    // With "api:0" Excel is allowed as well, so the same refusal no longer ends the import. The
    // error of the first call must be gone from the editor too.
    ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("three.xlsx"), 3, L"mode:html;api:0"}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(ApplicationsMade(), "E");
}

TEST_F(SpreadsheetImport, ImageModeUploadsOnePicturePerWorksheetWithDataAndIgnoresApi) {
    DispatchClient editor = NewEditor();
    // "api:2" would mean WPS only for HTML, yet the log below shows Excel: picture mode does not
    // look at this key.
    ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("three.xlsx"), 0, L"mode:img;imgtype:png;api:2"}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(editor.GetText(L"Style"), L"");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    // Two pictures from three worksheets, because a sheet without data gives none.
    ASSERT_EQ(saved.size(), 2u) << editor.GetText(L"Body");
    std::wstring expected;
    for (const std::wstring& address : saved) {
        expected += L"<img src=\"" + address + L"\" border=0><br>";
        EXPECT_EQ(Stored(address).substr(0, 4), "\x89PNG");
    }
    EXPECT_EQ(editor.GetText(L"Body"), expected);
    EXPECT_EQ(ApplicationsMade(), "E");
}

// GIF holds 256 colours at most; the sheet pictures (red, in the stand-in) are mapped to its
// palette before they are written, so each stored GIF holds the picture's pixels.
TEST_F(SpreadsheetImport, ImageModeGifPicturesHoldTheSheetsPixels) {
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("three.xlsx"), 0, L"mode:img;imgtype:gif"}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 2u) << editor.GetText(L"Body");
    const UINT widths[] = {110, 130};  // the stand-in's pictures of sheets 1 and 3
    for (size_t i = 0; i < saved.size(); ++i) {
        const std::string stored = Stored(saved[i]);
        EXPECT_EQ(stored.substr(0, 3), "GIF");
        const DecodedPicture picture = Decode(stored);
        EXPECT_EQ(picture.width, widths[i]);
        EXPECT_EQ(picture.height, 80u);
        // Every pixel must be opaque red: 110 * 80 = 8800 for the first picture and 130 * 80 =
        // 10400 for the second. A picture that failed to decode would give 0 on both sides, which
        // is why the size is checked first.
        EXPECT_EQ(std::count(picture.pixels.begin(), picture.pixels.end(), 0xFFFF0000u),
                  static_cast<ptrdiff_t>(picture.width * picture.height));
    }
}

TEST_F(SpreadsheetImport, BadInputEndsWithItsTaggedErrorAndNoUpload) {
    // The rows follow the steps of an import: the file check, opening, choosing the sheet, saving.
    // Index 4 is one past the last sheet of three.xlsx, and the tag in front of the colon names
    // the step that failed.
    const struct {
        const char* workbook;
        short index;
        const wchar_t* options;
        const wchar_t* errorStart;
    } cases[] = {
        {"notes.txt", 0, L"mode:html", L"InvalidFile:xls|xlsx|et"},
        {"missing.xlsx", 0, L"mode:html", L"InvalidFile:xls|xlsx|et"},
        {"locked.xlsx", 0, L"mode:html", L"Open:The file is locked for editing by another user."},
        {"locked.xlsx", 0, L"mode:img", L"Open:The file is locked for editing by another user."},
        {"three.xlsx", 4, L"mode:html", L"SetSheet:Subscript out of range"},
        {"only_charts.xls", 1, L"mode:html", L"SetSheet:Subscript out of range"},
        {"publish_fails.xls", 0, L"mode:html", L"SaveAs:Excel cannot access the folder."},
    };
    // One editor serves all rows, so each failure must also clear the results that the call before
    // it left.
    DispatchClient editor = NewEditor();
    // A first import leaves published pages behind that no later call may upload.
    ASSERT_TRUE(
        CallAndWait(editor, L"ImportExcelSheet", {Workbook("three.xlsx"), 0, L"mode:html;opt1vml:1;optimizemode:1"}));
    // Makes sure that there was something to leave behind; otherwise the empty lists checked below
    // would prove little.
    ASSERT_EQ(SplitAtBars(editor.GetText(L"SavedFiles")).size(), 1u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.workbook);
        ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook(c.workbook), c.index, c.options}));
        EXPECT_EQ(editor.GetText(L"Error").rfind(c.errorStart, 0), 0u) << editor.GetText(L"Error");
        EXPECT_EQ(editor.GetText(L"SavedFiles"), L"");
        EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"");
    }
}

TEST_F(SpreadsheetImport, PasteAsHtmlCleansTheCopiedCellsAndAlwaysRunsALocalUpload) {
    // Two rules as Excel writes them, with the selector and the braces on separate lines. The
    // first holds only an Office setting and must vanish; the second must come out as one line.
    const std::string head =
        "<style>\r\n<!--table\r\n\t{mso-displayed-decimal-separator:\"\\.\";}\r\n.xl63\r\n\t{color:red;}\r\n-->\r\n</"
        "style>";
    const std::string fragment = "<table border=0><tr><td class=xl63 x:num>4</td></tr></table>";
    {
        ClipboardWriter().Format(L"HTML Format",
                                 HtmlClipboardBlockFor("<html><head>" + head + "</head><body><!--StartFragment-->" +
                                                           fragment + "<!--EndFragment--></body></html>",
                                                       "") +
                                     '\0');
    }
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(CallAndWait(editor, L"PasteExcel", {L"mode:html;optimizemode:1"}));
    EXPECT_EQ(editor.GetText(L"Style"), L"<style>\r\n.xl63 {color:red;}\r\n</style>");
    // The class stays because a kept rule uses it, while the Office attribute x:num is dropped.
    EXPECT_EQ(editor.GetText(L"Body"), L"<table border=0><tr><td class=xl63>4</td></tr></table>");

    { ClipboardWriter().Format(CF_TEXT, std::string("just text") + '\0'); }
    // The same editor is used again, so an empty body also shows that the first paste's result was
    // cleared.
    ASSERT_TRUE(CallAndWait(editor, L"PasteExcel", {L"mode:html"}));
    EXPECT_EQ(editor.GetText(L"Body"), L"");
    EXPECT_EQ(ApplicationsMade(), "");
}

// A picture in copied cells comes as a VML shape and, after it, a fallback image tag of the same
// picture. Formatted mode with VML left on (the default) drops the shapes because the selection
// carries image tags; the fallback's picture is then the one uploaded.
TEST_F(SpreadsheetImport, PasteAsHtmlUploadsThePicturesOfTheCopiedCells) {
    // Shape and fallback name different files, and both must be on disk before the paste reads the
    // clipboard.
    const fs::path shapePicture = fs::temp_directory_path() / "pelmora-sheet-clip_image001.png";
    const fs::path fallbackPicture = fs::temp_directory_path() / "pelmora-sheet-clip_image002.png";
    for (const fs::path& picture : {shapePicture, fallbackPicture}) {
        fs::copy_file(fs::path(SourceTreePath("activex/office/word_win/tests/fixtures/image001.png")), picture,
                      fs::copy_options::overwrite_existing);
    }
    // The shape stands inside the condition for VML readers and the img tag inside the one for all
    // others. The v:shapes attribute of the img tag carries the id of the shape it replaces.
    CopySheetHtml(
        "<style>\r\n<!--.xl65\r\n\t{color:red;}\r\n-->\r\n</style>",
        "<table border=0><tr><td class=xl65><!--[if gte vml 1]><v:shapetype id=\"_x0000_t75\" "
        "coordsize=\"21600,21600\"><v:path o:extrusionok=\"f\"/></v:shapetype><v:shape id=\"Picture_x0020_1\" "
        "type=\"#_x0000_t75\" style='position:absolute;margin-left:0;width:6pt;height:4.5pt;z-index:1'>\r\n "
        "<v:imagedata src=\"" +
            FileAddress(shapePicture) +
            "\" o:title=\"\"/>\r\n</v:shape><![endif]--><![if !vml]><span style='mso-ignore:vglayout;"
            "position:absolute;z-index:1;width:8px;height:6px'><img width=8 height=6 src=\"" +
            FileAddress(fallbackPicture) + "\" v:shapes=\"Picture_x0020_1\"></span><![endif]>7</td></tr></table>");
    // Both option strings must give the same body, with "opt1vml" set or not. The clipboard is
    // filled once and read in both turns.
    for (const wchar_t* options : {L"mode:html;optimizemode:1", L"mode:html;optimizemode:1;opt1vml:1"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(options)));
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, L"PasteExcel", {options}));
        EXPECT_EQ(editor.GetText(L"Error"), L"");
        const std::wstring body = editor.GetText(L"Body");
        const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
        ASSERT_EQ(saved.size(), 1u) << body;
        // The tag closes directly after the address, so this also shows that v:shapes was removed.
        EXPECT_NE(body.find(L"<img width=8 height=6 src=\"" + saved[0] + L"\">"), std::wstring::npos) << body;
        // This text is also part of v:shapetype and v:shapes, so one search covers all three.
        EXPECT_EQ(body.find(L"v:shape"), std::wstring::npos) << body;
        EXPECT_EQ(Stored(saved[0]), ReadAll(fallbackPicture.wstring()));
    }
    // Removed only after the loop, because the second turn uploads from the same files.
    fs::remove(shapePicture);
    fs::remove(fallbackPicture);
}

// Every producing method starts with an empty error text: a paste that succeeds after a refused
// import reads no failure, also when the paste has no picture to upload.
TEST_F(SpreadsheetImport, APasteAfterARefusedImportReadsNoError) {
    for (const wchar_t* paste : {L"PasteExcel", L"PasteWord"}) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(paste)));
        CopySheetHtml("", "<table border=0><tr><td>4</td></tr></table>");
        DispatchClient editor = NewEditor();
        // The failure comes first and on the same editor, since the test is about what the next
        // call does with its error text.
        ASSERT_TRUE(CallAndWait(editor, L"ImportExcelSheet", {Workbook("notes.txt"), 0, L"mode:html"}));
        // If the import had not failed there would be no old error to clear, and the rest would
        // show nothing.
        ASSERT_EQ(editor.GetText(L"Error"), L"InvalidFile:xls|xlsx|et");
        ASSERT_TRUE(CallAndWait(editor, paste, {L"mode:html;optimizemode:1"}));
        EXPECT_EQ(editor.GetText(L"Status"), L"ok");
        EXPECT_EQ(editor.GetText(L"Error"), L"");
        // The pasted cell must be there, so that an empty error text cannot come from a paste that
        // did nothing.
        EXPECT_NE(editor.GetText(L"Body").find(L">4<"), std::wstring::npos) << editor.GetText(L"Body");
    }
}

// Clipboard HTML of pathological shape (a style rule of 20,000 declarations that never closes,
// 3,000 shapes that never end) is cleaned like any other: the call succeeds and the paste finishes.
TEST_F(SpreadsheetImport, PathologicalClipboardHtmlIsPastedLikeAnyOther) {
    // The brace opened here is not closed before the style element ends. With 19 characters per
    // declaration the rule grows to 380,000 characters.
    std::string rule = "<style>\r\n.x {";
    for (int i = 0; i < 20000; ++i) rule += "mso-font-charset:0;";
    // The cell that is checked at the end stands before the open shapes. The img tag makes the
    // selection one that carries image tags, for which the clean-up drops shapes.
    std::string shapes = "<table border=0><tr><td>5</td></tr></table><img src=x.png>";
    for (int i = 0; i < 3000; ++i) shapes += "<v:shape style='width:1pt;height:1pt'>";
    CopySheetHtml(rule + "</style>", shapes);
    DispatchClient editor = NewEditor();
    // Fails as well when the paste does not reach "ok" within the polls of CallAndWait, so a
    // clean-up that hangs is noticed.
    ASSERT_TRUE(CallAndWait(editor, L"PasteExcel", {L"mode:html;optimizemode:1"}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_NE(editor.GetText(L"Body").find(L"<td>5</td>"), std::wstring::npos);
}

TEST_F(SpreadsheetImport, PasteAsPictureUploadsTheClipboardPicture) {
    {
        // The block ends the writer before the paste starts, since only one user at a time can
        // have the clipboard open.
        ClipboardWriter clipboard;
        SetClipboardData(CF_BITMAP, SolidBitmap(40, 30, RGB(0, 0, 255)));
    }
    DispatchClient editor = NewEditor();
    // Without "mode" PasteExcel takes the picture, whereas ImportExcelSheet without it gives HTML.
    ASSERT_TRUE(CallAndWait(editor, L"PasteExcel", {L"imgtype:png"}));
    EXPECT_EQ(editor.GetText(L"Style"), L"");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 1u) << editor.GetText(L"Body");
    EXPECT_EQ(Stored(saved[0]).substr(0, 4), "\x89PNG");
}
