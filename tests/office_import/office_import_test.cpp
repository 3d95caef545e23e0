// ImportWord, PasteWord and PasteImage end to end: the registered library, the stand-in word
// processor (Word.Application, WPS.Application) and the local upload server, polled as a page does.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

#include "activex/core/clipboard_win/tests/clipboard_writer.h"
#include "activex/core/general_win/file_functions.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/win_text.h"
#include "tests/doubles/office_automation/support/office_double_control.h"
#include "tests/doubles/office_automation/support/solid_bitmap.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"
#include "tests/support/test_text.h"

using namespace pelmora;
using namespace pelmora::testing;
namespace fs = std::filesystem;

namespace {

// The name is only appended to the fixture folder, and nothing here checks that the file exists.
// The failure table relies on that when it passes "missing.docx".
std::wstring Document(const std::string& name) {
    return SourceTreePath("activex/office/word_win/tests/fixtures/" + name);
}

std::wstring CleanUpFixture(const std::string& name) {
    return ReadTextFile(SourceTreePath("activex/office/wordhtml/tests/fixtures/" + name));
}

// The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
// again and the loop ends. `from` must not be empty: an empty search text matches at each position
// and the loop would run forever.
std::wstring ReplaceAll(std::wstring text, const std::wstring& from, const std::wstring& to) {
    for (size_t at = text.find(from); at != std::wstring::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Puts a picture of one colour on the clipboard as another program would.
void CopyBitmap(int width, int height, COLORREF colour) {
    // SetClipboardData needs an open clipboard, so the writer is a named object that lives to the
    // end of the function. A temporary would be gone before the next statement ran.
    ClipboardWriter clipboard;
    // Once this call succeeds the system owns the bitmap handle, so nothing here deletes it.
    SetClipboardData(CF_BITMAP, SolidBitmap(width, height, colour));
}

// Puts an "HTML Format" block on the clipboard whose fragment is `fragment`, as a word processor
// copies a selection.
void CopyHtml(const std::string& head, const std::string& fragment) {
    // A reader of this format takes the selection from between the two markers. What stands in
    // `head` is outside it but still reaches the reader, which is how a test passes style rules
    // along.
    const std::string page =
        "<html><head>" + head + "</head><body><!--StartFragment-->" + fragment + "<!--EndFragment--></body></html>";
    // Adding '\0' to a std::string makes the terminator count in its size, so it is written as
    // part of the block. The writer can be a temporary here because the whole job is one member
    // call.
    ClipboardWriter().Format(L"HTML Format", HtmlClipboardBlockFor(page, "") + '\0');
}

// A test makes its editor as a local, calls one method through CallAndWait and then reads Error,
// Style, Body, SavedFiles and OriginalFiles from the same object. SavedFiles holds the addresses
// on the server and OriginalFiles the names the pictures had before the upload. The log of
// `office` tells which applications were started on the way.
class OfficeImport : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test goes on without a server
    // to upload to. The port is checked first because Reset needs a server that listens.
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
    }
    // The editors are locals of the test body and already destroyed at this point. An application
    // that is still open has therefore been left behind by an import.
    void TearDown() override { EXPECT_TRUE(office.EveryApplicationQuit()) << office.LogText(); }

    DispatchClient NewEditor() {
        DispatchClient editor = DispatchClient::Create(L"Corvane.Pelmora5");
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this
        // function has to return an editor.
        EXPECT_TRUE(editor);
        editor.Put(L"SendUrl", server.Url(L"/upload?id=9"));
        // These three extensions cover the pictures the tests here upload: the exported jpg, the
        // png pages and the pasted gif.
        editor.Put(L"LocalExt", L"png|jpg|gif");
        editor.Put(L"LocalSize", L"1000");
        return editor;
    }

    // Calls a producing method and polls Status as the page does; false when it never reads "ok".
    static bool CallAndWait(DispatchClient& editor, const std::wstring& method, std::initializer_list<Variant> args) {
        // S_OK says only that the call was taken. A missing or damaged document is expected to
        // give S_OK as well, and its failure is read from Error once Status is "ok".
        const CallResult call = editor.Call(method, args);
        EXPECT_EQ(call.code, S_OK) << call.description;
        // Only the requested waits are counted: 30000 / 20 gives 1500 polls, so the real limit is
        // 30 seconds plus the time the polls themselves take.
        for (int waited = 0; waited < 30000; waited += 20) {
            // Status is read before the first wait, so a call that has already finished costs no
            // delay. "ok" means finished and not successful: refused files reach it too.
            if (editor.GetText(L"Status") == L"ok") return true;
            WaitMilliseconds(20);
        }
        return false;
    }

    // The applications the stand-in made since its log had `logLines` lines: "W" for Word, "P"
    // for the WPS writer, in order.
    std::string ApplicationsMadeSince(size_t logLines) const {
        std::string created;
        const auto log = office.Log();
        // Starting at `logLines` leaves out what earlier rows of the same test started. With 12
        // lines before the call, index 12 is the first line that belongs to it.
        for (size_t i = logLines; i < log.size(); ++i) {
            // The whole line is compared, so the entries for quitting or opening a document add no
            // letter.
            if (log[i] == "Word.Application Create") created += "W";
            if (log[i] == "WPS.Application Create") created += "P";
        }
        return created;
    }

    // The stored copy of an uploaded file, by the address the server answered.
    std::string Stored(const std::wstring& address) const {
        // The file name is what follows the last slash: "/files/a.png" gives "a.png". Without a
        // slash rfind returns npos, npos + 1 wraps to 0 and the whole text is taken as the name.
        return ReadAll(server.StorePath(address.substr(address.rfind(L'/') + 1)));
    }

    // Members are built in this order and destroyed in reverse. COM is therefore ready before the
    // other two exist and stays up until they are gone.
    ComApartment apartment;
    TestServer server;
    OfficeDoubleControl office;
};

}  // namespace

// The expected result comes from the stored clean-up fixtures and is not written out here, so a
// change of the clean-up rules needs those fixtures changed too. The option string must stay the
// one the fixtures were made for.
TEST_F(OfficeImport, ImportWordAsHtmlUploadsTheExportedPictures) {
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(CallAndWait(editor, L"ImportWord",
                            {Document("report.docx"), L"mode:html;optimizemode:1;opt1vml:1;opt1margin:1;pagewidth:1"}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    EXPECT_EQ(editor.GetText(L"Style"), CleanUpFixture("word_import/formatted_vml_margin_frame.style"));

    // The clean-up keeps the picture of the VML fallback; it goes up from the export's folder.
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    // Fatal, because the lines below read saved[0].
    ASSERT_EQ(saved.size(), 1u) << editor.GetText(L"Body");
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"image002.jpg");
    // The fixture still carries the picture's address relative to the export folder. Putting the
    // server's address in its place gives the exact body, which shows that the upload changed that
    // address and nothing else.
    const std::wstring expected = ReplaceAll(CleanUpFixture("word_import/formatted_vml_margin_frame.body"),
                                             L"Pelmora_Temp_Word_Doc.files/image002.jpg", saved[0]);
    EXPECT_EQ(editor.GetText(L"Body"), expected);
    // Compared byte for byte: the exported picture goes up as it is, without being encoded again.
    EXPECT_EQ(Stored(saved[0]), ReadAll(Document("image002.jpg")));
    EXPECT_EQ(office.Count("WPS.Application Create"), 0u) << "api 1 (the default) is Word only";
}

TEST_F(OfficeImport, ImportWordAsPicturesUploadsOnePicturePerPage) {
    // "mode" is compared exactly: "HTML" is not "html" and gives pictures.
    for (const wchar_t* options : {L"imgtype:png", L"mode:HTML;imgtype:png"}) {
        SCOPED_TRACE(::testing::Message() << options);
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, L"ImportWord", {Document("report.docx"), options}));
        EXPECT_EQ(editor.GetText(L"Error"), L"");
        EXPECT_EQ(editor.GetText(L"Style"), L"");
        const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
        ASSERT_EQ(saved.size(), 3u) << editor.GetText(L"Body");
        std::wstring expected;
        for (const std::wstring& address : saved) {
            // The body must be these tags and nothing more, in the order of SavedFiles, so one
            // comparison covers both the number and the order of the pages.
            expected += L"<img src=\"" + address + L"\" border=0><br>";
            // A PNG file starts with the byte 0x89 followed by the letters PNG. Looking at the
            // stored bytes shows the real format, which the extension in the address would not.
            EXPECT_EQ(Stored(address).substr(0, 4), "\x89PNG");
        }
        EXPECT_EQ(editor.GetText(L"Body"), expected);
        const std::vector<std::wstring> names = SplitAtBars(editor.GetText(L"OriginalFiles"));
        ASSERT_EQ(names.size(), 3u);
        for (int page = 1; page <= 3; ++page) {
            // The first 17 characters are the time stamp and the page number follows with three
            // digits, so page 2 ends in "002.png". The fixed "00" holds for pages 1 to 9 only.
            EXPECT_EQ(names[page - 1].substr(17), L"00" + std::to_wstring(page) + L".png");
            EXPECT_EQ(names[page - 1].substr(0, 17), names[0].substr(0, 17)) << "one time stamp per call";
        }
    }
}

// The clipboard HTML names a picture on the local disk, as a word processor's copy does. The paste
// has to read that file, upload it and write the new address into the body.
TEST_F(OfficeImport, PasteWordCleansTheClipboardHtmlAndUploadsItsPictures) {
    const fs::path picture = fs::temp_directory_path() / "pelmora-paste-clip_image002.png";
    // Overwriting lets the test run again after a run that stopped before the file was removed;
    // without it copy_file would throw.
    fs::copy_file(fs::path(Document("image001.png")), picture, fs::copy_options::overwrite_existing);
    const std::string address = FileAddress(picture);
    // The fragment mixes what must go (the empty o:p element and the local picture address) with
    // what must stay (the bold text), and the checks below look for both.
    CopyHtml("<style>p.MsoNormal {margin:0cm; mso-pagination:none;}</style>",
             "<p class=MsoNormal>Pasted <b>text</b><o:p></o:p></p>"
             "<p class=MsoNormal><img width=8 height=6 src=\"" +
                 address + "\"></p>");
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(CallAndWait(editor, L"PasteWord", {L"mode:html;optimizemode:1"}));
    EXPECT_EQ(editor.GetText(L"Error"), L"");
    const std::wstring body = editor.GetText(L"Body");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 1u) << body;
    EXPECT_NE(body.find(L"src=\"" + saved[0] + L"\""), std::wstring::npos) << body;
    // A file address left in the body would point to this machine's disk, where a reader of the
    // published page could not fetch it.
    EXPECT_EQ(body.find(L"file:///"), std::wstring::npos) << body;
    EXPECT_EQ(body.find(L"o:p"), std::wstring::npos) << body;
    EXPECT_NE(body.find(L"Pasted <b>text</b>"), std::wstring::npos) << body;
    // The source file is read again here, so it may be removed only after this line.
    EXPECT_EQ(Stored(saved[0]), ReadAll(picture.wstring()));
    fs::remove(picture);
    // Pasting works on the clipboard alone and starts neither Word nor WPS.
    EXPECT_FALSE(office.MadeAny());
}

TEST_F(OfficeImport, PasteImageAndPastedSelectionPicturesAreUploaded) {
    for (const wchar_t* method : {L"PasteImage", L"PasteWord"}) {
        // The bitmap is put on the clipboard anew for each method, so the second call does not
        // depend on what the first one left there.
        CopyBitmap(40, 30, RGB(200, 10, 10));
        DispatchClient editor = NewEditor();
        // With "mode:img" PasteWord takes the picture and not HTML, so both methods are held to
        // the same result.
        ASSERT_TRUE(CallAndWait(editor, method, {L"imgtype:gif;mode:img"})) << method;
        const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
        const std::wstring body = editor.GetText(L"Body");
        // A GIF that GDI+ could not write is no picture: either a stored GIF or nothing at all.
        if (saved.empty()) {
            EXPECT_EQ(body, L"") << method;
            continue;
        }
        ASSERT_EQ(saved.size(), 1u) << method;
        EXPECT_EQ(body, L"<img src=\"" + saved[0] + L"\" border=0><br>") << method;
        EXPECT_EQ(Stored(saved[0]).substr(0, 3), "GIF") << method;
    }
    CopyBitmap(40, 30, RGB(200, 10, 10));
    DispatchClient editor = NewEditor();
    // Empty options show the default picture type: the checks below expect JPEG data and a ".jpg"
    // name.
    ASSERT_TRUE(CallAndWait(editor, L"PasteImage", {L""}));
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 1u) << editor.GetText(L"Body");
    EXPECT_EQ(editor.GetText(L"Body"), L"<img src=\"" + saved[0] + L"\" border=0><br>");
    // FF D8 FF are the bytes a JPEG file starts with.
    EXPECT_EQ(Stored(saved[0]).substr(0, 3), "\xFF\xD8\xFF");
    // A pasted picture has no page number: the extension follows directly after the 17 characters
    // of the time stamp.
    EXPECT_EQ(editor.GetText(L"OriginalFiles").substr(17), L".jpg");

    // Text only on the clipboard: nothing to save, nothing to upload, and the call still ends.
    ClipboardWriter().Format(CF_TEXT, std::string("just text") + '\0');
    DispatchClient textOnly = NewEditor();
    ASSERT_TRUE(CallAndWait(textOnly, L"PasteImage", {L""}));
    EXPECT_EQ(textOnly.GetText(L"Error"), L"");
    EXPECT_EQ(textOnly.GetText(L"Body"), L"");
    EXPECT_EQ(textOnly.GetText(L"SavedFiles"), L"");
}

TEST_F(OfficeImport, RefusedFilesAndFailingApplicationsReportTheirError) {
    // Each row is one import that must fail. An empty `created` means the failure came before any
    // application was started, as for a missing file, a wrong extension or a refused program.
    struct Case {
        const char* document;
        const wchar_t* options;
        const wchar_t* refuse;
        const wchar_t* error;  // exact, or the tag it starts with when it ends in ":"
        const char* created;   // applications created, in order
    } const cases[] = {
        {"missing.docx", L"mode:html", nullptr, L"InvalidFile:doc|docx|wps", ""},
        {"notes.txt", L"mode:html", nullptr, L"InvalidFile:doc|docx|wps", ""},
        {"missing.doc", L"", nullptr, L"InvalidFile:doc|docx|wps", ""},
        {"damaged.docx", L"mode:html", nullptr, L"Open:Word found unreadable content in damaged.docx.", "W"},
        {"damaged.docx", L"", nullptr, L"Open:Word found unreadable content in damaged.docx.", "W"},
        {"damaged.docx", L"mode:html;api:0", nullptr, L"Open:Word found unreadable content in damaged.docx.", "WP"},
        {"report.docx", L"mode:html;api:2", L"WPS.Application", L"CreateObject:", ""},
        {"report.docx", L"mode:html", L"Word.Application", L"CreateObject:", ""},
        {"save_fails.doc", L"mode:html", nullptr, L"SaveAs:The disk is full.", "W"},
    };
    for (const Case& c : cases) {
        // Set for each row, also when it is null, so that a refusal from the row before does not
        // reach this one.
        office.Refuse(c.refuse);
        // Taken just before the import, so that the letters compared below stand for this row
        // alone.
        const size_t logBefore = office.Log().size();
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, L"ImportWord", {Document(c.document), c.options})) << c.document;
        const std::wstring error = editor.GetText(L"Error");
        const std::wstring expected = c.error;
        // "CreateObject:" ends in a colon and is compared as a beginning, because the system's own
        // description follows it. "SaveAs:The disk is full." does not and must match as a whole.
        if (expected.back() == L':') {
            // rfind with start 0 can only match at the very beginning, so the result is 0 or npos.
            EXPECT_EQ(error.rfind(expected, 0), 0u) << c.document << " " << error;
            EXPECT_GT(error.size(), expected.size()) << "with the description";
        } else {
            EXPECT_EQ(error, expected) << c.document;
        }
        EXPECT_EQ(editor.GetText(L"Body"), L"") << c.document;
        // For the damaged document "api:0" gives "WP": Word fails, WPS is tried and fails as well.
        // With the default the same document gives "W".
        EXPECT_EQ(ApplicationsMadeSince(logBefore), c.created) << c.document;
    }
    office.Refuse(nullptr);
    // The server was reset once in SetUp, so its log covers all rows and one look at the end is
    // enough.
    EXPECT_EQ(server.Log().find(L"POST"), std::wstring::npos) << "nothing is uploaded after a failure";
}

TEST_F(OfficeImport, SuiteOrderFollowsTheApiKeyAndFallsBack) {
    // In each row the import succeeds, and `created` tells which suite did it. With "api:0" the
    // kind of document decides who comes first: notes.wps goes to WPS, and when that is refused to
    // Word. An unknown value such as 9 acts like the default and uses Word, even for a .wps file.
    struct Case {
        const char* document;
        const wchar_t* options;
        const wchar_t* refuse;
        const char* created;
    } const cases[] = {
        {"notes.wps", L"mode:html;api:0", nullptr, "P"},
        {"notes.wps", L"mode:html;api:0", L"WPS.Application", "W"},  // WPS refused, Word takes over
        {"report.docx", L"mode:html;api:0", L"Word.Application", "P"},
        {"notes.wps", L"mode:html;api:9", nullptr, "W"},
        {"notes.wps", L"mode:html;api:2", nullptr, "P"},
    };
    for (const Case& c : cases) {
        office.Refuse(c.refuse);
        // A refused program writes no Create line, so the row with WPS refused reads "W" and not
        // "PW".
        const size_t logBefore = office.Log().size();
        DispatchClient editor = NewEditor();
        ASSERT_TRUE(CallAndWait(editor, L"ImportWord", {Document(c.document), c.options})) << c.document;
        EXPECT_EQ(editor.GetText(L"Error"), L"") << c.document << " " << static_cast<const void*>(c.options);
        // An empty Error alone would also fit an import that produced nothing, so the body is
        // checked too.
        EXPECT_FALSE(editor.GetText(L"Body").empty());
        EXPECT_EQ(ApplicationsMadeSince(logBefore), c.created) << c.document;
    }
    office.Refuse(nullptr);
}
