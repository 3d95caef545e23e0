// The editor object's direct questions and file-list paste, in process, with the real clipboard,
// dialogs, spooler and the local test server.
#include <gtest/gtest.h>

#include <windows.h>
#include <winspool.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "activex/core/clipboard_win/tests/clipboard_writer.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/editor_win/editor_object.h"
#include "activex/editor_win/tests/in_process_editor.h"
#include "activex/upload_control/dialogs_win/tests/dialog_driver.h"
#include "common/win/owners.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_printer.h"
#include "tests/support/test_server.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;

namespace {

// Drives the editor object through its dispatch interface and compares what a page would read with
// fixed answers. Most tests make an in-process Editor, which also lets them reach state() and the
// thread's error text; one goes through the registered class instead. Old values are often planted
// in Style, Error or the upload mode first, so that a test can tell a cleared value from one that
// was never set. The clipboard is shared with the whole desktop session, so it is emptied before
// and after each test.
class EditorDirectTest : public ::testing::Test {
protected:
    void SetUp() override { EmptyTheClipboard(); }
    void TearDown() override { EmptyTheClipboard(); }

    static std::wstring TempFolder(const std::wstring& name) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The closing backslash lets tests append a bare file name to the folder.
        const std::wstring folder = std::wstring(temp) + name + L"\\";
        // Leftovers of an aborted run would otherwise mix with this test's files.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        return folder;
    }
    static void WriteFile(const std::wstring& path, const std::string& bytes) {
        // Binary mode keeps line-feed bytes unchanged, and the temporary stream closes at the end
        // of the statement, so the file is complete on return.
        std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
    }

    // A fixture member is built before SetUp and destroyed after TearDown, so it outlives the
    // Editor each test makes locally.
    ComApartment apartment;
};

// ---- GetClipboardFlag

TEST_F(EditorDirectTest, ClipboardFlagDescribesTheClipboard) {
    Editor editor;
    EXPECT_EQ(editor.Call(L"GetClipboardFlag"), L"0|0|0|0|0|0");
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Files({L"C:\\\u56FE.jpg"}));
        ASSERT_TRUE(writer.Format(L"HTML Format", HtmlClipboardBlockFor("<b>x</b>", "")));
        // The length is spelled out because the text contains nulls, at which a plain literal
        // would be cut: 15 characters, a null, 8 characters and two nulls make 26.
        ASSERT_TRUE(writer.Format(L"OwnerLink", std::string("Word.Document.8\0C:\\a.doc\0\0", 26)));
        ASSERT_TRUE(writer.Bitmap());
    }
    editor.editor().state().uploadMode = L"word";
    EXPECT_EQ(editor.Call(L"GetClipboardFlag"), L"1|0|0|1|1|1");
    EXPECT_EQ(editor.editor().state().uploadMode, L"word") << "a direct question leaves the upload alone";
}

TEST_F(EditorDirectTest, ClipboardHeldByAnotherProgramFailsTheCall) {
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Format(L"HTML Format", HtmlClipboardBlockFor("<b>x</b>", "http://h/a")));
    }
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        // Windows refuses to open the clipboard while another window has it open, so a
        // message-only window on a second thread plays the other program.
        const UniqueWindow window(
            CreateWindowExW(0, L"STATIC", L"holder", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
        const ClipboardScope clipboard(window.get());
        // Set only after the attempt to open, so the main thread never asks too early. If the
        // attempt failed, the loop below ends at once and the expectations fail rather than hang.
        held = true;
        while (clipboard && !release) Sleep(5);
    });
    while (!held) Sleep(5);
    Editor editor;
    for (const wchar_t* member : {L"GetClipboardFlag", L"QuickFormat"}) {
        CallResult result = editor.client.Call(member);
        // These checks are EXPECT, not ASSERT: an early return would destroy the holder thread
        // while still joinable, which ends the process. The cast is needed because the literal is
        // unsigned and HRESULT is signed.
        EXPECT_EQ(result.code, static_cast<HRESULT>(0x80040623)) << member;
        EXPECT_EQ(result.description, L"Unable to Open Clipboard.") << member;
    }
    // Must come before join, since the holder leaves its loop only on this flag.
    release = true;
    holder.join();
}

TEST_F(EditorDirectTest, RegisteredLibraryAnswersTheDirectQuestions) {
    // Created by its registered name, so this test also covers the registration and fails on a
    // machine without it.
    DispatchClient page = DispatchClient::Create(L"Corvane.Pelmora5");
    ASSERT_TRUE(page) << "Corvane.Pelmora5 is not registered";
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Files({L"C:\\a.jpg"}));
        ASSERT_TRUE(writer.Format(L"Kingsoft ET 12 Format", "x"));
    }
    CallResult flag = page.Call(L"GetClipboardFlag");
    ASSERT_EQ(flag.code, S_OK) << flag.description;
    // No HTML, picture or OwnerLink this time: the fourth field is 1 as in the first test, which
    // copies files too, and the last is 4 instead of 1.
    EXPECT_EQ(flag.value.Text(), L"0|0|0|1|0|4");
    // The extension is allowed but the file does not exist; that is refused with the same error
    // text as a wrong extension, and the call itself still succeeds.
    CallResult header = page.Call(L"GetFlashHeader", {L"C:\\no\\such.swf"});
    ASSERT_EQ(header.code, S_OK);
    EXPECT_EQ(header.value.Text(), L"");
    EXPECT_EQ(page.GetText(L"Error"), L"InvalidFile:swf");
}

// ---- QuickFormat with style sheets from the local server

class QuickFormatTest : public EditorDirectTest {
protected:
    void SetUp() override {
        EditorDirectTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test runs against
        // a server that did not start.
        ASSERT_NE(server.port(), 0) << "no local test server";
        std::filesystem::create_directories(std::filesystem::path(server.StaticPath(L"css")));
        WriteFile(server.StaticPath(L"css\\site.css"), "body { font-family: \"\xE5\xAE\x8B\xE4\xBD\x93\"; }");
        WriteFile(server.StaticPath(L"css\\slow.css"), "h2 { margin: 0; }");
    }

    // A copied page whose source address has non-ASCII characters, so the header's byte
    // offsets and character positions differ.
    void CopyPage(const std::string& head, const std::string& sourceUrl = "") {
        const std::string page = "<html><head>" + head +
                                 "</head><body><p>\xE5\x89\x8D</p><!--StartFragment--><b>copied</b>"
                                 "<!--EndFragment--><p>after</p><style>tail{}</style></body></html>";
        // Relative links resolve against this address. Its two Chinese characters take six bytes
        // but two UTF-16 units, so whatever follows them in the block lies four further on in
        // bytes than in characters.
        const std::string source =
            sourceUrl.empty() ? "http://127.0.0.1:" + std::to_string(server.port()) + "/\xE6\x96\xB0\xE9\x97\xBB/1.html"
                              : sourceUrl;
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Format(L"HTML Format", HtmlClipboardBlockFor(page, source)));
    }

    // What follows the fragment must stay in Body as it was; its style block is not gathered into
    // Style.
    static std::wstring Tail() { return L"<p>after</p><style>tail{}</style></body></html>"; }
    // Stands in Body where the copied fragment was; the fragment's own markup is gone.
    static std::wstring Marker() { return L"<span id=Pelmora_Temp_Span>&nbsp;</span>"; }

    TestServer server;
};

TEST_F(QuickFormatTest, LinkedSheetIsFetchedAndWrittenInline) {
    CopyPage(
        "<link rel=\"stylesheet\" href=\"/css/site.css\"><link rel=\"icon\" href=\"/favicon.ico\">"
        "<style>h1{color:red}</style><script>var s='<style>no</style>';</script>"
        "<!-- <style>commented{}</style> -->");
    Editor editor;
    CurrentThreadState().errorText = L"earlier";
    editor.editor().state().uploadMode = L"word";
    ASSERT_EQ(editor.client.Call(L"QuickFormat").code, S_OK);

    const std::wstring sheet = L"\r\n<style>\r\nbody { font-family: \"\u5B8B\u4F53\"; }\r\n</style>\r\n";
    // Sheets appear in page order, the fetched one before the inline one, and the blocks inside
    // the script and the comment are not taken for style sheets.
    EXPECT_EQ(editor.client.GetText(L"Style"),
              L"<style>\r\nbody { font-family: \"\u5B8B\u4F53\"; }\r\n</style>\r\n"
              L"<style>h1{color:red}</style>\r\n");
    // The fetched sheet takes the place of its link, the icon link stays, and the script and the
    // comment are dropped.
    EXPECT_EQ(editor.client.GetText(L"Body"),
              L"<html><head>" + sheet +
                  L"<link rel=\"icon\" href=\"/favicon.ico\"><style>h1{color:red}</style>"
                  L"</head><body><p>\u524D</p>" +
                  Marker() + Tail());
    EXPECT_EQ(editor.client.GetText(L"Error"), L"");
    EXPECT_EQ(editor.editor().state().uploadMode, L"word");
    const std::wstring log = server.Log();
    EXPECT_NE(log.find(L"/css/site.css"), std::wstring::npos) << log;
    EXPECT_EQ(log.find(L"favicon"), std::wstring::npos) << "an icon link is not fetched";
}

TEST_F(QuickFormatTest, SheetsThatCannotBeHadLoseTheirLinks) {
    // The first link resolves to /css/missing.css, which was never written. The second names an
    // existing sheet but asks the server to fail, so a body that comes with an error status must
    // not be used.
    CopyPage(
        "<link rel=stylesheet href=\"../css/missing.css\"><link href='/css/site.css?fail=500' rel=stylesheet>"
        "<link rel=stylesheet href=\"/css/slow.css?delay=1500\"><style>h1{}</style>");
    Editor editor;
    ASSERT_EQ(editor.client.Call(L"QuickFormat").code, S_OK);
    const std::wstring slowSheet = L"\r\n<style>\r\nh2 { margin: 0; }\r\n</style>\r\n";
    EXPECT_EQ(editor.client.GetText(L"Style"), L"<style>\r\nh2 { margin: 0; }\r\n</style>\r\n<style>h1{}</style>\r\n")
        << "a slow answer within the time limit is waited for";
    EXPECT_EQ(editor.client.GetText(L"Body"),
              L"<html><head>" + slowSheet + L"<style>h1{}</style></head><body><p>\u524D</p>" + Marker() + Tail());
}

TEST_F(QuickFormatTest, UnusableClipboardGivesEmptyResults) {
    struct Case {
        const char* name;
        // A std::function, because some cases capture the fixture and others capture nothing.
        std::function<void()> copy;
    };
    const std::string fragment = "<!--StartFragment-->x<!--EndFragment-->";
    const Case cases[] = {
        {"no HTML",
         [] {
             ClipboardWriter writer;
             writer.Text(L"plain");
         }},
        {"file address", [&] { CopyPage("", "file:///C:/page.html"); }},
        {"scheme in capitals", [&] { CopyPage("", "HTTP://127.0.0.1/a.html"); }},
        {"StartHTML 0",
         [&] {
             // Written by hand because the offset has to be wrong: 0 points at the block's own
             // header.
             ClipboardWriter writer;
             writer.Format(L"HTML Format",
                           "Version:0.9\r\nStartHTML:0000000000\r\nSourceURL:http://h/a\r\n" + fragment);
         }},
        {"StartHTML not a number",
         [&] {
             ClipboardWriter writer;
             writer.Format(L"HTML Format", "Version:0.9\r\nStartHTML:-1\r\nSourceURL:http://h/a\r\n" + fragment);
         }},
        {"end marker first",
         [&] {
             // The block is well formed, but its markers are reversed and enclose no fragment.
             ClipboardWriter writer;
             writer.Format(L"HTML Format",
                           HtmlClipboardBlockFor("<html><!--EndFragment-->x<!--StartFragment--></html>", "http://h/a"));
         }},
    };
    for (const Case& c : cases) {
        c.copy();
        Editor editor;
        editor.editor().state().style = L"old";
        CurrentThreadState().errorText = L"earlier";
        // Unusable content is a success with empty results; only a clipboard that cannot be opened
        // fails the call.
        ASSERT_EQ(editor.client.Call(L"QuickFormat").code, S_OK) << c.name;
        EXPECT_EQ(editor.client.GetText(L"Style"), L"") << c.name;
        EXPECT_EQ(editor.client.GetText(L"Body"), L"") << c.name;
        EXPECT_EQ(editor.client.GetText(L"Error"), L"") << c.name;
    }
}

// ---- GetFlashHeader

// MSB-first bits, as the movie header stores its frame rectangle.
std::string FrameRectangle(unsigned bits, const std::initializer_list<uint32_t>& values) {
    std::string bytes;
    size_t position = 0;
    // Appends the low `count` bits of the value, highest first, opening a zero byte whenever the
    // position reaches a multiple of 8; unused bits at the end stay 0.
    auto put = [&](uint32_t value, unsigned count) {
        for (unsigned i = count; i-- > 0; ++position) {
            if (position % 8 == 0) bytes.push_back('\0');
            if ((value >> i) & 1u) bytes.back() = static_cast<char>(bytes.back() | (0x80 >> (position % 8)));
        }
    };
    // The width comes first in five bits, then each value in that width: with 15 bits and four
    // values that is 65 bits, so nine bytes.
    put(bits, 5);
    for (uint32_t value : values) put(value, bits);
    // The explicit length keeps the nulls, the first of which would otherwise end the text at
    // once.
    return bytes + std::string("\0\x18\x01\0", 4);
}

// A zlib stream of one stored block: what a compressed movie holds, without a compressor.
std::string ZlibStored(const std::string& data) {
    // The running sums of Adler-32, the checksum that closes a zlib stream.
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // A stored block counts its bytes in 16 bits, so data may not exceed 65535 bytes; the largest
    // body here has 4013.
    const uint16_t length = static_cast<uint16_t>(data.size());
    // Two stream header bytes, a byte marking a final stored block, then the length low byte first
    // and its complement: 4013 is 0x0FAD, giving AD 0F 52 F0.
    std::string stream{'\x78',
                       '\x01',
                       '\x01',
                       static_cast<char>(length & 0xFF),
                       static_cast<char>(length >> 8),
                       static_cast<char>(~length & 0xFF),
                       static_cast<char>((~length >> 8) & 0xFF)};
    stream += data;
    const uint32_t adler = (b << 16) | a;
    // The checksum goes high byte first, unlike the length above.
    for (int shift = 24; shift >= 0; shift -= 8) stream += static_cast<char>((adler >> shift) & 0xFF);
    return stream;
}

std::string Movie(char kind, const std::string& body) {
    std::string header{kind, 'W', 'S', '\x0A'};
    // Counts the uncompressed movie with its 8 header bytes, also for a compressed one: a body of
    // 4013 bytes gives 4021.
    const uint32_t length = static_cast<uint32_t>(8 + body.size());
    for (int i = 0; i < 4; ++i) header += static_cast<char>((length >> (8 * i)) & 0xFF);
    // Only the body is compressed; the 8 header bytes stay readable in both kinds.
    return header + (kind == 'F' ? body : ZlibStored(body));
}

TEST_F(EditorDirectTest, FlashHeaderAnswersTheFrameSize) {
    const std::wstring folder = TempFolder(L"pelmora flash \u52A8\u753B");
    // Movie sizes are in twentieths of a pixel: 11000 / 20 = 550 and 8000 / 20 = 400.
    const std::string body = FrameRectangle(15, {0, 11000, 0, 8000}) + std::string(4000, '\x55');
    WriteFile(folder + L"plain.swf", Movie('F', body));
    WriteFile(folder + L"packed.SWF", Movie('C', body));
    // 10010 / 20 = 500.5 and 10030 / 20 = 501.5, two halves that show which way rounding goes.
    WriteFile(folder + L"\u7535\u5F71.swf", Movie('F', FrameRectangle(15, {0, 10010, 0, 10030})));
    WriteFile(folder + L"text.swf", "this is not a movie");
    // Twelve bytes leave the header and four bytes of the compressed stream, too few to unpack a
    // frame size.
    WriteFile(folder + L"cut.swf", Movie('C', body).substr(0, 12));
    WriteFile(folder + L"movie.txt", Movie('F', body));
    struct Case {
        std::wstring file;
        const wchar_t* answer;
        const wchar_t* error;
    };
    // A file with the right name but unreadable content gives an empty answer without an error; a
    // wrong extension or a missing file also sets the error text.
    const Case cases[] = {
        {folder + L"plain.swf", L"550|400", L""},
        {folder + L"packed.SWF", L"550|400", L""},
        {folder + L"\u7535\u5F71.swf", L"500|502", L""},  // halves go to the even neighbour
        {folder + L"text.swf", L"", L""},
        {folder + L"cut.swf", L"", L""},
        {folder + L"movie.txt", L"", L"InvalidFile:swf"},
        {folder + L"missing.swf", L"", L"InvalidFile:swf"},
    };
    Editor editor;
    for (const Case& c : cases) {
        CurrentThreadState().errorText = L"earlier";
        EXPECT_EQ(editor.Call(L"GetFlashHeader", {c.file}), c.answer) << c.file;
        EXPECT_EQ(editor.client.GetText(L"Error"), c.error) << c.file;
    }
    std::filesystem::remove_all(folder);
}

// ---- DialogOpen and DialogSave

TEST_F(EditorDirectTest, DialogsPassTheirArgumentsThrough) {
    const std::wstring folder = TempFolder(L"pelmora dialog \u6587\u4EF6");
    WriteFile(folder + L"a.txt", "x");
    WriteFile(folder + L"b.txt", "x");
    Editor editor;
    Variant omitted;
    // This is how automation passes an optional argument the caller left out.
    omitted.get()->vt = VT_ERROR;
    omitted.get()->scode = DISP_E_PARAMNOTFOUND;
    {
        // The call blocks until the dialog closes, so whatever answers the dialog must be in place
        // beforehand. Full paths come back joined by "|", in the order typed.
        DialogDriver driver(L"Pelmora page open", L"\"b.txt\" \"a.txt\"");
        EXPECT_EQ(editor.Call(L"DialogOpen", {true, true, omitted, 1, folder, L"Pelmora page open"}),
                  folder + L"b.txt|" + folder + L"a.txt");
    }
    {
        DialogDriver driver(L"Pelmora page cancel", L"");
        EXPECT_EQ(editor.Call(L"DialogOpen", {true, false, L"Text|*.txt", 1, folder, L"Pelmora page cancel"}), L"");
        // An empty answer alone could also mean that no dialog opened.
        EXPECT_TRUE(driver.found());
    }
    {
        // The typed name has no extension; the default "txt" completes it.
        DialogDriver driver(L"Pelmora page save", L"report");
        EXPECT_EQ(editor.Call(L"DialogSave", {true, omitted, 1, folder, L"Pelmora page save", L"txt"}),
                  folder + L"report.txt");
    }
    std::filesystem::remove_all(folder);
}

// ---- IsPrinterExist

// A PostScript printer printing to a file, on the driver that ships with the platform.
using pelmora::testing::InstallTestPrinter;
using pelmora::testing::RemoveTestPrinter;

TEST_F(EditorDirectTest, PrinterIsFoundByItsExactName) {
    // A printer left by an aborted run would spoil the first check.
    RemoveTestPrinter(L"PelmoraPrinter");
    Editor editor;
    auto printerExists = [&] {
        CallResult result = editor.client.Call(L"IsPrinterExist");
        EXPECT_EQ(result.code, S_OK);
        return result.value.Bool();
    };
    EXPECT_FALSE(printerExists());
    if (!InstallTestPrinter(L"pelmoraprinter")) GTEST_SKIP() << "no printer driver to install a printer with";
    EXPECT_FALSE(printerExists()) << "names are compared with case";
    ASSERT_TRUE(InstallTestPrinter(L"PelmoraPrinter"));
    EXPECT_TRUE(printerExists());
    RemoveTestPrinter(L"PelmoraPrinter");
    RemoveTestPrinter(L"pelmoraprinter");
}

// ---- PasteFileList

class PasteFileListTest : public EditorDirectTest {
protected:
    TestServer server;
};

TEST_F(PasteFileListTest, AllowedFilesBecomeImageTagsAndAreUploaded) {
    ASSERT_NE(server.port(), 0) << "no local test server";
    const std::wstring folder = TempFolder(L"pelmora paste \u56FE\u7247");
    WriteFile(folder + L"a.JPG", std::string(10 * 1024, 'a'));
    WriteFile(folder + L"b.png", "png");
    WriteFile(folder + L"c.gif", std::string(300 * 1024, 'c'));
    WriteFile(folder + L"exact.gif", std::string(200 * 1024, 'e'));  // at the limit: taken
    WriteFile(folder + L"\u56FE.jpg", "jpg");
    std::filesystem::create_directories(std::filesystem::path(folder + L"d.jpg"));
    {
        ClipboardWriter writer;
        // Seven entries, three taken: c.gif is too large, missing.jpg does not exist, d.jpg is a
        // folder and b.png has an extension not allowed. The capital letters of a.JPG do not
        // matter.
        ASSERT_TRUE(writer.Files({folder + L"\u56FE.jpg", folder + L"c.gif", folder + L"missing.jpg", folder + L"d.jpg",
                                  folder + L"exact.gif", folder + L"b.png", folder + L"a.JPG"}));
    }
    Editor editor;
    ASSERT_EQ(editor.client.Put(L"LocalExt", L"jpg|gif").code, S_OK);
    ASSERT_EQ(editor.client.Put(L"LocalSize", L"200").code, S_OK);
    ASSERT_EQ(editor.client.Put(L"SendUrl", server.Url(L"/upload?id=1")).code, S_OK);
    editor.editor().state().style = L"old style";
    ASSERT_EQ(editor.client.Call(L"PasteFileList", {L"ignored"}).code, S_OK);
    EXPECT_EQ(editor.editor().state().uploadMode, L"pastefilelist");
    EXPECT_EQ(editor.client.GetText(L"Style"), L"");

    // Polls as a page would, up to 2000 times 10 ms, about 20 seconds; the wait lets the request
    // callbacks that drive the upload run.
    for (int i = 0; i < 2000 && editor.client.GetText(L"Status") != L"ok"; ++i) WaitMilliseconds(10);
    // The loop also ends when its rounds run out, so the status is checked again.
    ASSERT_EQ(editor.client.GetText(L"Status"), L"ok");
    EXPECT_EQ(editor.client.GetText(L"Error"), L"");
    const std::wstring saved = editor.client.GetText(L"SavedFiles");
    const std::wstring body = editor.client.GetText(L"Body");
    // Two separators mean three saved files.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), L'|'), 2) << saved;
    EXPECT_EQ(body.find(folder), std::wstring::npos) << "every local path was replaced: " << body;
    EXPECT_EQ(std::count(body.begin(), body.end(), L'<'), 6) << "three image tags, each with a line break: " << body;
    const std::wstring original = editor.client.GetText(L"OriginalFiles");
    EXPECT_NE(original.find(L"a.JPG"), std::wstring::npos) << original;
    EXPECT_NE(original.find(L"exact.gif"), std::wstring::npos) << original;
    EXPECT_NE(original.find(L"\u56FE.jpg"), std::wstring::npos) << original;
    std::filesystem::remove_all(folder);
}

TEST_F(PasteFileListTest, NoFileListStartsNoUpload) {
    {
        ClipboardWriter writer;
        ASSERT_TRUE(writer.Text(L"just text"));
    }
    Editor editor;
    editor.editor().state().uploadMode = L"word";
    editor.editor().state().style = L"old";
    ASSERT_EQ(editor.client.Call(L"PasteFileList", {L""}).code, S_OK);
    // The mode changes only when a file list is found, while Style is emptied either way.
    EXPECT_EQ(editor.editor().state().uploadMode, L"word");
    EXPECT_EQ(editor.client.GetText(L"Body"), L"");
    EXPECT_EQ(editor.client.GetText(L"Style"), L"");
    EXPECT_EQ(editor.client.GetText(L"Error"), L"");
    EXPECT_EQ(editor.client.GetText(L"Status"), L"ok") << "a polling page must not wait for ever";
    EXPECT_EQ(editor.client.GetText(L"OriginalFiles"), L"");
}

}  // namespace
