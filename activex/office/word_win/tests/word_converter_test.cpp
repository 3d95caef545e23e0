// The Word and WPS converters driving the stand-in word processor: exports, page pictures,
// clipboard pictures, and the failures each reports with every application quit.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "activex/core/clipboard_win/tests/clipboard_writer.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/general_win/work_folder.h"
#include "activex/office/word_win/microsoft_word.h"
#include "activex/office/wordhtml/word_html.h"
#include "common/win/gdiplus_owners.h"
#include "common/win/owners.h"
#include "tests/doubles/office_automation/support/office_double_control.h"
#include "tests/doubles/office_automation/support/solid_bitmap.h"
#include "tests/support/dispatch_client.h"

using namespace pelmora;
using namespace pelmora::testing;
namespace fs = std::filesystem;

namespace {

std::wstring Fixture(const std::string& name) {
    return SourceTreePath("activex/office/word_win/tests/fixtures/" + name);
}

std::wstring ReadFixtureText(const std::string& relative) {
    return ReadTextFile(SourceTreePath("activex/office/wordhtml/tests/fixtures/" + relative));
}

// Paths in the image tags of a result, in order.
std::vector<std::wstring> TaggedPaths(const std::wstring& html) {
    // Each search resumes just behind the opening text already found, so the loop moves forward
    // and a path is listed once for each tag.
    std::vector<std::wstring> paths;
    const std::wstring open = L"<img src=\"";
    for (size_t at = html.find(open); at != std::wstring::npos; at = html.find(open, at)) {
        at += open.size();
        const size_t end = html.find(L'"', at);
        paths.push_back(html.substr(at, end - at));
    }
    return paths;
}

// What Load read from an image file. The zeros double as the answer for a file that could not be
// loaded, so a missing picture fails the size comparison.
struct Picture {
    UINT width = 0;
    UINT height = 0;
    DWORD centre = 0;  // ARGB
};

class WordConverter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(gdiplus_.status(), Gdiplus::Ok);
        CurrentThreadState().workFolder = GetWorkFolder(true);
        workFolder_ = CurrentThreadState().workFolder;
        // Leftover text, so that a test expecting an empty error text proves the call cleared it.
        CurrentThreadState().errorText = L"from before";
    }
    // Runs after each test, including those with failed exports, so an application left running
    // fails the test that started it.
    void TearDown() override { EXPECT_TRUE(office_.EveryApplicationQuit()) << office_.LogText(); }

    Picture Load(const std::wstring& path) {
        Picture picture;
        Gdiplus::GpBitmap* loaded = nullptr;
        const Gdiplus::GpStatus status = GP::GdipCreateBitmapFromFile(path.c_str(), &loaded);
        // Takes ownership before the status is checked, so the early return needs no clean-up of
        // its own.
        const UniqueGpImage bitmap(loaded);
        if (status != Gdiplus::Ok) return picture;
        // A size or pixel that cannot be read stays 0, which the comparisons then show.
        GP::GdipGetImageWidth(bitmap.get(), &picture.width);
        GP::GdipGetImageHeight(bitmap.get(), &picture.height);
        Gdiplus::ARGB colour = 0;
        // Samples a point below the middle: (32, 34) for a 64 by 48 picture. The picture must be
        // more than 20 pixels high, or the point lies outside it.
        GP::GdipBitmapGetPixel(AsBitmap(bitmap), picture.width / 2, picture.height / 2 + 10, &colour);
        // Drops the alpha byte. Blue is 0x0000FF in this order, while the RGB macro used for
        // drawing keeps red in the low byte.
        picture.centre = colour & 0x00FFFFFF;
        return picture;
    }

    // Puts a picture on the clipboard as another program would.
    static void CopyPicture(bool withMetafile, bool withBitmap, int width, int height) {
        ClipboardWriter clipboard;
        if (withBitmap) {
            // A successful call hands the bitmap to the system, so it is not deleted here. Green
            // marks the bitmap and blue the metafile, which lets a test tell which one was saved.
            EXPECT_NE(SetClipboardData(CF_BITMAP, SolidBitmap(width, height, RGB(0, 255, 0))), nullptr);
        }
        if (withMetafile) {
            const WindowDc screen(nullptr);
            // The frame is in hundredths of a millimetre: 64 by 48 pixels at 96 dpi give 1693 by
            // 1270, which the picture box rounds back to 64 by 48.
            RECT frame{0, 0, width * 2540 / 96, height * 2540 / 96};
            HDC dc = CreateEnhMetaFileW(screen.get(), nullptr, &frame, nullptr);
            ASSERT_NE(dc, nullptr);
            const UniqueBrush blue(CreateSolidBrush(RGB(0, 0, 255)));
            RECT all{0, 0, width, height};
            EXPECT_TRUE(FillRect(dc, &all, blue.get()));
            // The clipboard owns the metafile once it takes it.
            EXPECT_NE(SetClipboardData(CF_ENHMETAFILE, CloseEnhMetaFile(dc)), nullptr);
        }
    }

    ComApartment apartment_;
    OfficeDoubleControl office_;
    GdiplusSession gdiplus_;
    std::wstring workFolder_;
};

}  // namespace

TEST_F(WordConverter, ExportsTheDocumentAsAWebPageAndReadsItBack) {
    MicrosoftWord word;
    // Old content shows that the call replaces the output and does not append to it.
    std::wstring html = L"old";
    ASSERT_TRUE(word.Word2HTML(Fixture("report.docx"), html)) << CurrentThreadState().errorText;
    EXPECT_EQ(CurrentThreadState().errorText, L"");
    EXPECT_EQ(html, ReadFixtureText("word_import/input.html"));
    EXPECT_TRUE(FileExists(workFolder_ + L"Pelmora_Temp_Word_Doc.files\\image001.png"));

    // The log is narrow text, so the paths are narrowed character by character for the comparison.
    const std::string exportPath(workFolder_.begin(), workFolder_.end());
    const std::string document = [] {
        std::wstring path = Fixture("report.docx");
        return std::string(path.begin(), path.end());
    }();
    // The whole conversation in order. The dash marks the argument left out of Open, and True asks
    // for a read-only document. The web options have to be set before SaveAs to affect the
    // exported page.
    const std::vector<std::string> expected{
        "Word.Application Create",
        "Word.Application Documents",
        "Word.Application Open " + document + "|-|True",
        "Word.Application WebOptions",
        "Word.Application WebOptions.AllowPNG True",
        "Word.Application WebOptions.RelyOnCSS True",
        "Word.Application WebOptions.RelyOnVML False",
        "Word.Application WebOptions.UseLongFileNames True",
        "Word.Application WebOptions.OrganizeInFolder True",
        "Word.Application SaveAs " + exportPath + "Pelmora_Temp_Word_Doc.html|8",
        "Word.Application Close 0",
        "Word.Application Quit 0",
        "Word.Application Released",
    };
    // Compares the full list, so an extra, missing or reordered call fails, including a release
    // that comes before Quit.
    EXPECT_EQ(office_.Log(), expected);

    // The page then goes through the clean-up by the same object.
    std::wstring style, body;
    word.OptimizeHTML(L"import", html, L"optimizemode:1", style, body);
    EXPECT_EQ(style, ReadFixtureText("word_import/formatted.style"));
    EXPECT_EQ(body, ReadFixtureText("word_import/formatted.body"));
}

TEST_F(WordConverter, WpsExportSetsNoWebOptions) {
    WpsWord wps;
    std::wstring html;
    ASSERT_TRUE(wps.Word2HTML(Fixture("notes.wps"), html)) << CurrentThreadState().errorText;
    EXPECT_EQ(html, ReadFixtureText("wps_import/input.html"));
    const std::string log = office_.LogText();
    // Neither the other application nor any web option may appear in the log of a WPS export.
    EXPECT_EQ(log.find("Word.Application"), std::string::npos) << log;
    EXPECT_EQ(log.find("WebOptions"), std::string::npos) << log;
    EXPECT_EQ(office_.Count("WPS.Application Close 0"), 1u) << log;
}

// A failed export must not be answered with the export of an earlier call.
TEST_F(WordConverter, AFailedExportIsReportedNeverAnsweredWithAnOlderOne) {
    MicrosoftWord word;
    std::wstring html;
    // A good export comes first, so that there is an older result which the failing calls below
    // could wrongly return.
    ASSERT_TRUE(word.Word2HTML(Fixture("report.docx"), html));
    ASSERT_FALSE(html.empty());

    // A null error means that only the tag is checked, because no description is fixed for a save
    // that reports success but writes nothing.
    const struct {
        const char* document;
        const wchar_t* error;
    } cases[] = {
        {"save_fails.doc", L"SaveAs:The disk is full."},
        {"no_export.doc", nullptr},  // SaveAs answered success and wrote nothing
    };
    for (const auto& c : cases) {
        html = L"old";
        EXPECT_FALSE(word.Word2HTML(Fixture(c.document), html)) << c.document;
        EXPECT_EQ(html, L"") << c.document;
        const std::wstring error = CurrentThreadState().errorText;
        if (c.error) {
            EXPECT_EQ(error, c.error);
        } else {
            EXPECT_EQ(error.rfind(L"SaveAs:", 0), 0u) << c.document;
        }
        // Both the page and its folder of images must be gone, or a later read could pick up the
        // earlier export.
        EXPECT_FALSE(FileExists(workFolder_ + L"Pelmora_Temp_Word_Doc.html")) << c.document;
        EXPECT_FALSE(FolderExists(workFolder_ + L"Pelmora_Temp_Word_Doc.files\\")) << c.document;
    }
    // One good export and two failed ones. In all three the document had opened, so each closes it
    // with the argument 0.
    EXPECT_EQ(office_.Count("Word.Application Close 0"), 3u) << office_.LogText();
}

TEST_F(WordConverter, OpenAndCreationFailuresCarryTheirTagsAndQuit) {
    MicrosoftWord word;
    std::wstring html;
    EXPECT_FALSE(word.Word2HTML(Fixture("missing.docx"), html));
    // Only the beginning is compared, which leaves room for more text after the description.
    EXPECT_EQ(CurrentThreadState().errorText.rfind(L"Open:This file could not be found.", 0), 0u)
        << CurrentThreadState().errorText;
    // Page pictures open the document through the same code as the export, so the failure carries
    // the same tag.
    EXPECT_FALSE(word.Word2Images(Fixture("damaged.docx"), L"", html));
    EXPECT_EQ(CurrentThreadState().errorText, L"Open:Word found unreadable content in damaged.docx.");
    EXPECT_EQ(office_.Count("Word.Application Quit"), 2u) << office_.LogText();  // without arguments

    // From here on creation itself fails, so no document is reached and the tag changes.
    office_.Refuse(L"Word.Application,WPS.Application");
    EXPECT_FALSE(word.Word2HTML(Fixture("report.docx"), html));
    EXPECT_EQ(CurrentThreadState().errorText.rfind(L"CreateObject:", 0), 0u) << CurrentThreadState().errorText;
    // Longer than the bare tag, so a description must follow it.
    EXPECT_GT(CurrentThreadState().errorText.size(), std::wstring(L"CreateObject:").size());
    WpsWord wps;
    EXPECT_FALSE(wps.Word2HTML(Fixture("notes.wps"), html));
    EXPECT_EQ(CurrentThreadState().errorText.rfind(L"CreateObject:", 0), 0u);
    EXPECT_EQ(office_.Count("WPS.Application Refused"), 1u);
}

TEST_F(WordConverter, SavesOnePictureOfEachPageInPageOrder) {
    MicrosoftWord word;
    std::wstring html;
    // PNG is lossless, so the pixel colours below can be compared exactly.
    ASSERT_TRUE(word.Word2Images(Fixture("report.docx"), L"imgtype:png", html)) << CurrentThreadState().errorText;
    const auto paths = TaggedPaths(html);
    ASSERT_EQ(paths.size(), 3u) << html;
    std::wstring expectedTags;
    for (const auto& path : paths) expectedTags += L"<img src=\"" + path + L"\" border=0><br>";
    EXPECT_EQ(html, expectedTags);
    // The time stamp is the 17 characters after the work folder. It is taken from the first path,
    // and the loop then requires the same stamp in the other names.
    const std::wstring stamp = paths[0].substr(workFolder_.size(), 17);
    for (int page = 1; page <= 3; ++page) {
        const std::wstring& path = paths[page - 1];
        EXPECT_EQ(path, workFolder_ + stamp + L"00" + std::to_wstring(page) + L".png");
        const Picture picture = Load(path);
        EXPECT_EQ(picture.width, 100u + 10u * page) << "each page its own picture";
        EXPECT_EQ(picture.centre, 0x0000FFu) << "the metafile drawing, not the bitmap";
    }
    const std::string log = office_.LogText();
    // One page's end is the next one's start: page 1 covers 0 to 100 and page 3 covers 200 to 300.
    EXPECT_NE(log.find("Word.Application Range.Copy 0|100\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Word.Application Range.Copy 200|300\n"), std::string::npos) << log;
    // The browse target is set again for each of the three pages.
    EXPECT_EQ(office_.Count("Word.Application Browser.Target 1"), 3u);
}

// The copy of page 2 brings nothing: page 1's picture must not be saved under page 2's name.
TEST_F(WordConverter, APageWhoseCopyBringsNothingIsSkipped) {
    MicrosoftWord word;
    std::wstring html;
    ASSERT_TRUE(word.Word2Images(Fixture("blank_page.doc"), L"", html));
    const auto paths = TaggedPaths(html);
    ASSERT_EQ(paths.size(), 2u) << html;
    // The last seven characters are the number and the extension. Page 2 keeps its number although
    // it has no file, and without an image type in the options the files are JPEG.
    EXPECT_EQ(paths[0].substr(paths[0].size() - 7), L"001.jpg");
    EXPECT_EQ(paths[1].substr(paths[1].size() - 7), L"003.jpg");
    std::vector<std::wstring> names;
    // Looks in the folder as well as the tags, so a picture saved for page 2 but left untagged
    // would also be found.
    ListFiles(names, workFolder_, L"", L".jpg");
    EXPECT_EQ(names.size(), 2u);
}

// Three-digit numbers would repeat after page 999 and a later page would replace an earlier one.
TEST_F(WordConverter, PageNumbersPast999KeepAllTheirDigits) {
    MicrosoftWord word;
    std::wstring html;
    ASSERT_TRUE(word.Word2Images(Fixture("long.doc"), L"imgtype:png", html));
    const auto paths = TaggedPaths(html);
    // Only three pages of this long document yield a picture, which keeps the test small while the
    // count still runs past 999.
    ASSERT_EQ(paths.size(), 3u) << html;
    const std::wstring stamp = paths[0].substr(workFolder_.size(), 17);
    EXPECT_EQ(paths[0], workFolder_ + stamp + L"999.png");
    EXPECT_EQ(paths[1], workFolder_ + stamp + L"1000.png");
    EXPECT_EQ(paths[2], workFolder_ + stamp + L"1001.png");
    // Page 1001 is 100 + 10 * 1001 = 10110 pixels wide, which shows that the file holds its own
    // page.
    EXPECT_EQ(Load(paths[2]).width, 100u + 10u * 1001u);
}

TEST_F(WordConverter, PastedPictureTakesTheBitmapFirst) {
    MicrosoftWord word;
    // With both formats present the green bitmap wins, and the metafile is used only when it is
    // alone. This is the reverse of page pictures, which prefer the metafile. The last case asks
    // for bmp and still gets a JPEG file.
    const struct {
        bool metafile;
        bool bitmap;
        const wchar_t* options;
        const wchar_t* extension;
        DWORD colour;
    } cases[] = {
        {true, true, L"imgtype:png", L".png", 0x00FF00},
        {true, false, L"imgtype:png", L".png", 0x0000FF},
        {false, true, L"imgtype:bmp", L".jpg", 0x00FF00},
    };
    for (const auto& c : cases) {
        CopyPicture(c.metafile, c.bitmap, 64, 48);
        std::wstring html;
        ASSERT_TRUE(word.WordPaste2Image(c.options, html));
        const auto paths = TaggedPaths(html);
        ASSERT_EQ(paths.size(), 1u) << c.options;
        EXPECT_EQ(paths[0].substr(paths[0].size() - 4), c.extension);
        const Picture picture = Load(paths[0]);
        EXPECT_EQ(picture.width, 64u);
        // Colours are compared for PNG only, since JPEG compression may shift them slightly.
        if (c.extension == std::wstring(L".png")) {
            EXPECT_EQ(picture.centre, c.colour) << c.options;
        }
    }
    // An empty clipboard is not an error: the call succeeds, clears the old html and leaves no
    // error text.
    EmptyTheClipboard();
    std::wstring html = L"old";
    EXPECT_TRUE(word.WordPaste2Image(L"", html));
    EXPECT_EQ(html, L"");
    EXPECT_EQ(CurrentThreadState().errorText, L"");
    // Saving a pasted picture works from the clipboard alone, so no application may have been
    // created.
    EXPECT_FALSE(office_.MadeAny());
}
