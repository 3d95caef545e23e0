// ImportPPT end to end: the registered library, the stand-in presentation programs
// (PowerPoint.Application, WPP.Application) and the local upload server, polled as a page does.
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/image/pixel_formats.h"
#include "activex/core/image_win/gdiplus_image.h"
#include "common/win/com_owners.h"
#include "tests/doubles/office_automation/support/office_double_control.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"
#include "tests/support/test_text.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

std::wstring Presentation(const std::string& name) { return SourceTreePath("tests/office_import/fixtures/" + name); }

// CallAndWait passes a file and its options to ImportPPT, and the results are then read from the
// editor. LoadStored goes one step further than Stored and decodes the uploaded bytes, for tests
// that depend on the real size and format of a picture.
class PresentationImport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
    }
    // For each program the numbers of objects created, quit and released must agree. A program
    // that was not used has 0 for all three and passes, so this holds for any choice of suite.
    void TearDown() override {
        // The loop variable is a std::string so that " Create" can be appended; the list itself
        // holds plain literals.
        for (const std::string program : {"PowerPoint.Application", "WPP.Application"}) {
            const size_t made = office.Count(program + " Create");
            EXPECT_EQ(office.Count(program + " Quit"), made) << office.LogText();
            EXPECT_EQ(office.Count(program + " Released"), made) << office.LogText();
        }
    }

    DispatchClient NewEditor() {
        DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
        // The function returns a value, so a fatal ASSERT cannot be used here; a failed creation
        // is recorded and the calls go on.
        EXPECT_TRUE(editor);
        editor.Put(L"SendUrl", server.Url(L"/upload?id=9"));
        editor.Put(L"LocalExt", L"png|jpg|gif");
        editor.Put(L"LocalSize", L"1000");
        return editor;
    }

    static bool CallAndWait(DispatchClient& editor, const std::wstring& file, const std::wstring& options) {
        const CallResult call = editor.Call(L"ImportPPT", {file, options});
        EXPECT_EQ(call.code, S_OK) << call.description;
        // 60000 / 20 gives 3000 polls, twice the limit of the Word tests.
        for (int waited = 0; waited < 60000; waited += 20) {
            if (editor.GetText(L"Status") == L"ok") return true;
            WaitMilliseconds(20);
        }
        return false;
    }

    std::string Stored(const std::wstring& address) const {
        return ReadAll(server.StorePath(address.substr(address.rfind(L'/') + 1)));
    }

    // The stored picture loaded back, to read its format and size.
    bool LoadStored(const std::wstring& address, GdiplusImage& image) const {
        const std::string bytes = Stored(address);
        // The result is false when the bytes are no picture GDI+ can read, for instance when the
        // stored file is empty. `image` is useful to the caller only after true.
        return image.LoadPicture_Stream(std::vector<uint8_t>(bytes.begin(), bytes.end()), token, true);
    }

    ComApartment apartment;
    TestServer server;
    OfficeDoubleControl office;
    // Starts GDI+ for the whole test. As the last member it is released first, and pictures
    // declared in a test body are gone before that, so none outlives GDI+.
    std::shared_ptr<GdiplusToken> token = GdiplusToken::Start();
};

}  // namespace

// Twelve slides are needed to see the order: with fewer than ten, sorting by text and sorting by
// number give the same list.
TEST_F(PresentationImport, TwelveSlidesGiveTwelveUploadedPicturesInOrder) {
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(CallAndWait(editor, Presentation("deck12.pptx"), L"imgtype:png"));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(editor.GetText(L"Style"), L"");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 12u) << editor.GetText(L"Body");
    std::wstring expected;
    for (const std::wstring& address : saved) {
        expected += L"<img src=\"" + address + L"\" border=0><br>";
        // The stored bytes must begin like a PNG file, whatever the address ends in.
        EXPECT_EQ(Stored(address).substr(0, 4), "\x89PNG");
    }
    EXPECT_EQ(editor.GetText(L"Body"), expected);
    // Slide 1 to 12 in order, though the first match listed may be slide 11.
    const std::vector<std::wstring> names = SplitAtBars(editor.GetText(L"OriginalFiles"));
    ASSERT_EQ(names.size(), 12u);
    // Index 0 expects "Slide1.png" and index 11 "Slide12.png". Sorted as text, "Slide10.png" would
    // come before "Slide2.png" and this loop would fail at index 1.
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i], L"Slide" + std::to_wstring(i + 1) + L".png");
    EXPECT_EQ(office.Count("WPP.Application Create"), 0u) << "api 1 (the default) is PowerPoint only";
    // Exactly one such line in the log: the alerts setting is made once for the run and not once
    // per slide.
    EXPECT_EQ(office.Count("PowerPoint.Application DisplayAlerts 1"), 1u) << office.LogText();
}

TEST_F(PresentationImport, ResizesToTheTargetWidthKeepingProportionsAndFormat) {
    // The first row names no picture type and so also covers the default, JPEG. `ending` starts
    // with "s" because the resized picture has its own file: slide 2 gives "Slide2s.png" in the
    // second row.
    const struct {
        const char* name;
        const wchar_t* options;
        const wchar_t* ending;
        int32_t type;
    } cases[] = {
        {"Jpeg", L"tw:80", L"s.jpg", kImageTypeJpeg},
        {"Png", L"imgtype:png;tw:80", L"s.png", kImageTypePng},
        {"Gif", L"imgtype:gif;tw:80", L"s.gif", kImageTypeGif},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, Presentation("deck3.ppt"), c.options));
        EXPECT_EQ(editor.GetText(L"Error"), L"");
        const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
        const std::vector<std::wstring> names = SplitAtBars(editor.GetText(L"OriginalFiles"));
        ASSERT_EQ(saved.size(), 3u) << editor.GetText(L"Body");
        ASSERT_EQ(names.size(), 3u);
        for (size_t i = 0; i < saved.size(); ++i) {
            // The names show that the resized files were uploaded and not the full-size exports
            // next to them.
            EXPECT_EQ(names[i], L"Slide" + std::to_wstring(i + 1) + c.ending);
            GdiplusImage picture;
            ASSERT_TRUE(LoadStored(saved[i], picture));
            // The type is read from the decoded bytes, so a file that was only renamed would be
            // noticed.
            EXPECT_EQ(picture.ImageType(), c.type);
            EXPECT_EQ(picture.Width(), 80);
            // The height follows from the slides' proportions of 4 to 3: 80 * 3 / 4 = 60.
            EXPECT_EQ(picture.Height(), 60);
        }
    }
}

TEST_F(PresentationImport, NoResizeForWidthsThatAreNotAbove0) {
    // Zero, a negative number and a word all count as no target width. The last entry has no "tw"
    // at all and tests something else: "bmp" is not accepted as a picture type and JPEG is used.
    for (const wchar_t* options : {L"tw:0", L"tw:-20", L"tw:wide", L"imgtype:bmp"}) {
        SCOPED_TRACE(::testing::Message() << options);
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, Presentation("deck3.ppt"), options));
        const std::vector<std::wstring> names = SplitAtBars(editor.GetText(L"OriginalFiles"));
        ASSERT_EQ(names.size(), 3u) << editor.GetText(L"Body");
        // A resized picture would be called "Slide1s.jpg", so the plain name shows that the export
        // went up as it was.
        EXPECT_EQ(names[0], L"Slide1.jpg");
    }
}

TEST_F(PresentationImport, ApplicationChoice) {
    // The two programs name their exported files differently, "Slide1.png" and "Page1.png", so
    // `first` shows whose pictures were uploaded while `made` shows who was started.
    const struct {
        const char* name;
        const wchar_t* options;
        const wchar_t* refused;
        const char* made;  // "P" PowerPoint, "W" the WPS presentation program
        const wchar_t* first;
    } cases[] = {
        {"WpsOnly", L"api:2;imgtype:png", nullptr, "W", L"Page1.png"},
        {"PowerPointThenWps", L"api:0;imgtype:png", L"PowerPoint.Application", "W", L"Page1.png"},
        {"PowerPointFirst", L"api:0;imgtype:png", nullptr, "P", L"Slide1.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        office.Refuse(c.refused);
        // The log keeps growing over the rows, so the loop below starts at this mark and sees only
        // the current import.
        const size_t logLines = office.Log().size();
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, Presentation("deck3.ppt"), c.options));
        EXPECT_EQ(editor.GetText(L"Error"), L"");
        const std::vector<std::wstring> names = SplitAtBars(editor.GetText(L"OriginalFiles"));
        ASSERT_EQ(names.size(), 3u) << editor.GetText(L"Body");
        EXPECT_EQ(names[0], c.first);
        std::string made;
        const auto log = office.Log();
        for (size_t i = logLines; i < log.size(); ++i) {
            if (log[i] == "PowerPoint.Application Create") made += "P";
            if (log[i] == "WPP.Application Create") made += "W";
        }
        // In the second row PowerPoint is refused and leaves no Create line, so the text is "W"
        // and not "PW".
        EXPECT_EQ(made, c.made);
        office.Refuse(nullptr);
    }
}

TEST_F(PresentationImport, FailuresLeaveTheirTextAndUploadNothing) {
    const struct {
        const char* name;
        // Held as a std::wstring, because Presentation returns a temporary and a pointer into it
        // would dangle after the table is built.
        std::wstring file;
        const wchar_t* options;
        const wchar_t* refused;
        std::wstring error;
    } cases[] = {
        {"Missing", Presentation("missing.pptx"), L"", nullptr, L"InvalidFile:ppt|pptx|dps"},
        {"NotAPresentation", Presentation("deck12.pptx.manifest"), L"", nullptr, L"InvalidFile:ppt|pptx|dps"},
        {"NoPrefix", Presentation("numbers.dps"), L"imgtype:png", nullptr, L"NoFoundKey"},
        {"Damaged", Presentation("damaged.pptx"), L"", nullptr, L"Open:The presentation is damaged"},
        {"SaveFails", Presentation("deck3.ppt"), L"imgtype:png", nullptr, L"NoMatchFile"},
        {"NoPowerPoint", Presentation("deck3.ppt"), L"api:1", L"PowerPoint.Application", L"CreateObject:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        office.Refuse(c.refused);
        if (std::string(c.name) == "SaveFails")
            SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_FAIL", L"SaveAs:Disk full");
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, c.file, c.options));
        // Only the beginning is compared, because "CreateObject:" is followed by a description. An
        // error shorter than the expected text still fails, since substr then returns just what is
        // there.
        EXPECT_EQ(editor.GetText(L"Error").substr(0, c.error.size()), c.error);
        EXPECT_EQ(editor.GetText(L"Body"), L"");
        EXPECT_EQ(editor.GetText(L"SavedFiles"), L"");
        office.Refuse(nullptr);
        // A null value removes the variable; left set, it would make the exports of the next row
        // fail too.
        SetEnvironmentVariableW(L"PELMORA_OFFICE_DOUBLE_FAIL", nullptr);
    }
}
