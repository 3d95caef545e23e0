// LocalUpload end to end, as a page drives it: the registered library, the platform's XMLHTTP
// and the local upload server.
#include <gtest/gtest.h>

#include <windows.h>

#include <cwchar>

#include "activex/core/upload_win/tests/local_upload_fixture.h"
#include "common/win/win_text.h"
#include "tests/support/test_text.h"

using namespace pelmora;
using namespace pelmora::testing;

namespace {

// Drives whole uploads through the editor object's dispatch interface and checks both ends: the
// properties a page would read afterwards, and what the server logged and stored. A typical test
// makes local files, gives the server its rules, creates an editor, uploads HTML that refers to
// the files, and then compares. Rules go in before the upload they are meant for, and a test that
// counts or searches log entries after an earlier upload resets the server first. The set-up stops
// a test before its body when the server cannot be used, and the helper turns a path into the form
// it has in the log, so that it can be searched for as plain text.
class LocalUpload : public LocalUploadFixture {
protected:
    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no local upload server";
        ASSERT_TRUE(server.Reset());
        MakeFolder(L"pelmora-upload");
    }
    // A text as the server's JSON log writes it (every character outside ASCII as \uxxxx).
    static std::wstring JsonText(const std::wstring& text) {
        std::wstring out;
        for (const wchar_t c : text) {
            // Doubling the backslash matters for each path looked up in the log: C:\a.png is
            // searched for as C:\\a.png.
            if (c == L'"' || c == L'\\') {
                out += L'\\';
                out += c;
            } else if (c < 0x20 || c > 0x7E) {
                wchar_t escape[8];
                swprintf(escape, 8, L"\\u%04x", static_cast<unsigned>(c));
                out += escape;
            } else {
                out += c;
            }
        }
        return out;
    }
};

}  // namespace

TEST_F(LocalUpload, UploadsEachDistinctFileOnceAndRewritesItsReferences) {
    const std::wstring a = MakeFile(L"a.png", 3000), b = MakeFile(L"b.png", 10), c = MakeFile(L"c.jpg", 70000);
    ASSERT_TRUE(server.Control(R"({"rules": [{"name": "b.png", "fail": "500"}]})"));
    DispatchClient editor = NewEditor();
    // Four picture references to three files: a comes twice, to show that a duplicate is sent once
    // but rewritten in both places. The link is no picture and tests only the rewriting of its
    // address.
    const std::wstring html =
        Img(a) + Img(b) + L"<p>text</p>" + Img(a) + Img(c) + L"<a href=\"file:///C:/doc.htm#part\">x</a>";
    ASSERT_TRUE(UploadAndWait(editor, html));

    EXPECT_EQ(editor.GetText(L"Error"), L"");
    // The list follows the order of first appearance and leaves out b, which the server refused.
    // SavedFiles runs parallel to it, so saved[0] belongs to a and saved[1] to c.
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"a.png|c.jpg");
    const std::vector<std::wstring> saved = SplitAtBars(editor.GetText(L"SavedFiles"));
    ASSERT_EQ(saved.size(), 2u);
    const std::wstring body = editor.GetText(L"Body");
    // The quotes are part of the search, so only a complete attribute value counts, not an address
    // that merely begins the same way.
    EXPECT_EQ(CountOccurrences(body, L"\"" + saved[0] + L"\""), 2u) << body;
    EXPECT_EQ(CountOccurrences(body, L"\"" + saved[1] + L"\""), 1u) << body;
    EXPECT_NE(body.find(Img(b)), std::wstring::npos) << "a refused file keeps its local reference";
    EXPECT_NE(body.find(L"href=\"#part\""), std::wstring::npos);

    // Every body parsed by the server, and each stored file byte-identical to its source.
    const std::wstring sources[] = {a, c};
    for (size_t i = 0; i < saved.size(); ++i) {
        // The stored name is what follows the last slash of the returned address.
        const std::wstring stored = saved[i].substr(saved[i].rfind(L'/') + 1);
        EXPECT_EQ(ReadAll(server.StorePath(stored)), ReadAll(sources[i])) << stored;
    }
    const std::wstring log = server.Log();
    EXPECT_EQ(CountOccurrences(log, L"\"POST\""), 3u) << log;  // a, b (refused), c: the duplicate goes once
    // With exactly three posts, finding three different numbers means that each post had its own:
    // the refused file uses up a number too.
    for (const wchar_t* rnd : {L"\"rnd\": \"001\"", L"\"rnd\": \"002\"", L"\"rnd\": \"003\""})
        EXPECT_NE(log.find(rnd), std::wstring::npos) << rnd << "\n" << log;
    EXPECT_NE(log.find(L"\"action\": \"local\""), std::wstring::npos);
    EXPECT_EQ(log.find(L"\"status\": 400"), std::wstring::npos) << log;
}

TEST_F(LocalUpload, RepliesDecideWhatCountsAsStored) {
    struct Case {
        const char* rule;
        bool stored;
    } const cases[] = {
        {R"({"name": "r0.png", "crlf": true})", true},     {R"({"name": "r1.png", "fail": "404"})", false},
        {R"({"name": "r2.png", "fail": "empty"})", false}, {R"({"name": "r3.png", "fail": "close"})", false},
        {R"({"name": "r4.png", "delay": 300})", true},
    };
    std::string rules = R"({"rules": [)";
    std::wstring html;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The position in the table ties a rule to its file: entry 3 names r3.png, and the loop
        // makes the file of that name. A new entry has to keep to this numbering.
        rules += (i ? "," : "") + std::string(cases[i].rule);
        html += Img(MakeFile(L"r" + std::to_wstring(i) + L".png", 100 + i));
    }
    ASSERT_TRUE(server.Control(rules + "]}"));
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(UploadAndWait(editor, html));
    // An odd line ending in the reply or a late reply still counts as stored; an error status, an
    // empty reply and a closed connection do not, and none of them stops the files after it.
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"r0.png|r4.png");
    const std::wstring savedFiles = editor.GetText(L"SavedFiles");
    // The reply to r0.png carries line breaks, which must not end up in the list of addresses.
    EXPECT_EQ(savedFiles.find(L'\r'), std::wstring::npos);
    EXPECT_EQ(savedFiles.find(L'\n'), std::wstring::npos);
    EXPECT_EQ(SplitAtBars(savedFiles).size(), 2u);
}

TEST_F(LocalUpload, RequestNumbersWidenPastNineHundredNinetyEight) {
    // Skipped references count for the width: 1000 references (the last one allowed) number it 1000.
    const std::wstring picture = MakeFile(L"last.png", 50);
    std::wstring html;
    // Each path is different, so none can be dropped as a duplicate; with the picture after them
    // the count is exactly 1000.
    for (int i = 0; i < 999; ++i) html += L"<img src=\"file:///C:/nowhere/skip" + std::to_wstring(i) + L".bmp\">";
    html += Img(picture);
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(UploadAndWait(editor, html));
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"last.png");
    EXPECT_NE(server.Log().find(L"\"rnd\": \"1000\""), std::wstring::npos) << server.Log();
}

TEST_F(LocalUpload, SizeAndExtensionLimits) {
    // The limit of 2 given below is in units of 1024 bytes and inclusive: 2048 bytes pass, 2049 do
    // not. An empty file is within it and is uploaded like any other.
    const std::wstring exact = MakeFile(L"exact.png", 2048), over = MakeFile(L"over.png", 2049);
    const std::wstring gif = MakeFile(L"other.gif", 10), empty = MakeFile(L"empty.jpg", 0);
    // The list has PNG in capitals while the files end in .png, so this also checks that case does
    // not matter.
    DispatchClient editor = NewEditor(L"PNG|jpg", L"2");
    ASSERT_TRUE(UploadAndWait(editor, Img(exact) + Img(over) + Img(gif) + Img(empty)));
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"exact.png|empty.jpg");

    // An empty extension list allows nothing. The size limit is generous here, so only the list
    // can be what keeps the file back.
    DispatchClient none = NewEditor(L"", L"1000");
    ASSERT_TRUE(UploadAndWait(none, Img(exact)));
    EXPECT_EQ(none.GetText(L"OriginalFiles"), L"");
    EXPECT_EQ(none.GetText(L"Body"), Img(exact));
}

TEST_F(LocalUpload, AWatchdogEndsRequestsThatNeverFinish) {
    // Set before the editor is made, because an upload session takes its time limits from the
    // environment when it is constructed.
    SetEnvironmentVariableW(L"PELMORA_UPLOAD_TIMEOUT_MS", L"1500");
    const std::wstring first = MakeFile(L"first.png", 10), second = MakeFile(L"second.png", 20);
    ASSERT_TRUE(server.Control(R"({"rules": [{"name": "first.png", "fail": "silent"}]})"));
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(UploadAndWait(editor, Img(first) + Img(second)));
    // The run goes on after a timeout: the first file is given up and the second still goes out.
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"second.png");

    // A refused port never reaches the end state on its own.
    DispatchClient refused = NewEditor();
    refused.Put(L"SendUrl", L"http://127.0.0.1:9/upload?id=7");
    ASSERT_TRUE(UploadAndWait(refused, Img(first) + Img(second)));
    EXPECT_EQ(refused.GetText(L"OriginalFiles"), L"");
    EXPECT_EQ(refused.GetText(L"Body"), Img(first) + Img(second));
}

TEST_F(LocalUpload, CharsetsKeepTheBodyParseableOrSendNothing) {
    const std::wstring plain = MakeFile(L"plain.png", 500);
    DispatchClient editor = NewEditor();
    editor.Put(L"Charset", L"unicode");
    ASSERT_TRUE(UploadAndWait(editor, Img(plain)));
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"plain.png");
    EXPECT_EQ(editor.GetText(L"Error"), L"");

    // A path that the character set cannot hold: the character goes as "?", the file still goes.
    const std::wstring thai = MakeFile(L"\u0e01.png", 10);
    ASSERT_TRUE(server.Reset());
    DispatchClient narrow = NewEditor();
    // The charset in the address tells the server how to read the names, so it has to agree with
    // the Charset property set next.
    narrow.Put(L"SendUrl", server.Url(L"/upload?id=7&charset=gb2312"));
    narrow.Put(L"Charset", L"gb2312");
    ASSERT_TRUE(UploadAndWait(narrow, Img(thai)));
    EXPECT_EQ(narrow.GetText(L"Error"), L"");
    EXPECT_EQ(narrow.GetText(L"OriginalFiles"), L"\u0e01.png");
    // Only the path as sent loses the character. The editor still reports the real name, and the
    // bytes stored are those of the real file.
    std::wstring sent = thai;
    sent.replace(sent.find(L'\u0e01'), 1, L"?");
    EXPECT_NE(server.Log().find(L"\"originalfile\": \"" + JsonText(sent) + L"\""), std::wstring::npos) << server.Log();
    const std::wstring saved = narrow.GetText(L"SavedFiles");
    EXPECT_EQ(ReadAll(server.StorePath(saved.substr(saved.rfind(L'/') + 1))), ReadAll(thai));

    // An unknown character set: nothing is posted, the error says why.
    ASSERT_TRUE(server.Reset());
    DispatchClient unknown = NewEditor();
    unknown.Put(L"Charset", L"no-such-set");
    ASSERT_TRUE(UploadAndWait(unknown, Img(plain)));
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix.
    EXPECT_EQ(unknown.GetText(L"Error").rfind(L"XMLHTTP-Send:", 0), 0u) << unknown.GetText(L"Error");
    EXPECT_NE(unknown.GetText(L"Error").find(L"no-such-set"), std::wstring::npos);
    EXPECT_EQ(CountOccurrences(server.Log(), L"\"POST\""), 0u);
}

TEST_F(LocalUpload, NamesArriveIntactInTheCharsetThatHoldsThem) {
    struct Case {
        const wchar_t* charset;
        const wchar_t* name;
    } const cases[] = {
        {L"windows-1253", L"\u0391\u03b8\u03ae\u03bd\u03b1.png"},  // Greek
        {L"shift_jis", L"\u65e5\u672c\u306e\u5199\u771f.png"},     // Japanese
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(c.charset)));
        const std::wstring path = MakeFile(c.name, 300);
        ASSERT_TRUE(server.Reset());
        DispatchClient editor = NewEditor();
        // The server reads the names in the set that the page sends them in.
        editor.Put(L"SendUrl", server.Url(L"/upload?id=7&charset=" + std::wstring(c.charset)));
        editor.Put(L"Charset", c.charset);
        ASSERT_TRUE(UploadAndWait(editor, Img(path)));
        EXPECT_EQ(editor.GetText(L"Error"), L"");
        EXPECT_EQ(editor.GetText(L"OriginalFiles"), c.name);
        const std::wstring log = server.Log();
        EXPECT_NE(log.find(L"\"originalfile\": \"" + JsonText(path) + L"\""), std::wstring::npos) << log;
        // The path travels twice, as a form field and as the file name of the file part, and both
        // must survive the encoding.
        EXPECT_NE(log.find(L"\"filename\": \"" + JsonText(path) + L"\""), std::wstring::npos) << log;
        // The server stored the file under the name it read: its address ends in the same name.
        const std::wstring saved = editor.GetText(L"SavedFiles");
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // short address; such an address yields an empty text and fails the comparison.
        EXPECT_EQ(saved.size() > wcslen(c.name) ? saved.substr(saved.size() - wcslen(c.name)) : L"", c.name) << saved;
        EXPECT_EQ(ReadAll(server.StorePath(saved.substr(saved.rfind(L'/') + 1))), ReadAll(path));
    }
}

TEST_F(LocalUpload, ANewRunNeverShowsThePreviousResult) {
    // Well above the 800 ms delay used below, so that the watchdog does not end the slow request.
    SetEnvironmentVariableW(L"PELMORA_UPLOAD_TIMEOUT_MS", L"3000");
    const std::wstring quick = MakeFile(L"quick.png", 10), slow = MakeFile(L"slow.png", 10);
    DispatchClient editor = NewEditor();
    ASSERT_TRUE(UploadAndWait(editor, Img(quick)));
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"quick.png");

    ASSERT_TRUE(server.Control(R"({"rules": [{"name": "slow.png", "delay": 800}]})"));
    // Called directly instead of through UploadAndWait, so that the properties can be read while
    // the delayed request is still under way. They must already be blank then, not hold quick.png.
    ASSERT_EQ(editor.Call(L"LocalUpload", {Img(slow)}).code, S_OK);
    EXPECT_EQ(editor.GetText(L"Status"), L"");
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"");
    EXPECT_EQ(editor.GetText(L"SavedFiles"), L"");
    // At most 500 waits of 20 ms, about ten seconds. A run that never finishes falls out of the
    // loop and fails the check that follows.
    for (int i = 0; i < 500 && editor.GetText(L"Status") != L"ok"; ++i) WaitMilliseconds(20);
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"slow.png");
}

TEST_F(LocalUpload, ABodyWithoutReferencesFinishesInsideTheCall) {
    DispatchClient editor = NewEditor();
    ASSERT_EQ(editor.Call(L"LocalUpload", {L"<p>no pictures</p>"}).code, S_OK);
    // Read straight after the call with no waiting in between: with nothing to post, the run must
    // not depend on a later message to finish.
    EXPECT_EQ(editor.GetText(L"Status"), L"ok");
    EXPECT_EQ(editor.GetText(L"Body"), L"<p>no pictures</p>");
    EXPECT_EQ(editor.GetText(L"OriginalFiles"), L"");
}
