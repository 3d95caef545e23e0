/*
 * Drives an UploadEngine from end to end over in-memory files and a scripted server, on one
 * thread. A test puts files into the platform, hands the engine a body of HTML and then plays the
 * server. Answering one request makes the engine send the next from inside the answer, so a single
 * Serve call carries a run to its end. Results are read back from the rewritten body, the lists of
 * original and saved names, and the error text. The requests the platform recorded are parsed
 * again to check what went out.
 */
#include <gtest/gtest.h>

#include <cwchar>
#include <map>

#include "activex/core/multipart/iconv_text_encoder.h"
#include "activex/core/multipart/tests/fake_random.h"
#include "activex/core/upload/tests/fake_upload_platform.h"
#include "activex/core/upload/upload_engine.h"

using namespace pelmora;
using namespace pelmora::testing_support;

namespace {

struct Field {
    std::string fileName;
    std::string content;
    // Set by the presence of a filename in the part's header, not by its content, so an empty file
    // is still told from a plain field.
    bool isFile = false;
};

// A strict reading of the body the engine sent: every delimiter, header and field in place.
std::map<std::string, Field> ParseMultipart(const SentRequest& request) {
    const std::wstring prefix = L"multipart/form-data; boundary=";
    EXPECT_EQ(request.contentType.compare(0, prefix.size(), prefix), 0);
    std::string boundary;
    for (wchar_t c : request.contentType.substr(prefix.size())) boundary += static_cast<char>(c);
    const std::string delimiter = "--" + boundary;
    const std::string& body = request.body;
    std::map<std::string, Field> fields;
    EXPECT_EQ(body.compare(0, delimiter.size() + 2, delimiter + "\r\n"), 0);
    const std::string closing = "\r\n" + delimiter + "--\r\n";
    EXPECT_GE(body.size(), closing.size());
    EXPECT_EQ(body.compare(body.size() - closing.size(), closing.size(), closing), 0);
    // Here and at the end of each round, at stands on the first header byte of a part: past the
    // delimiter and the 2 bytes of its line break.
    size_t at = delimiter.size() + 2;
    while (at < body.size()) {
        const size_t headEnd = body.find("\r\n\r\n", at);
        // The search needs the line break as well as the whole delimiter, so a CR LF and two
        // hyphens inside a file's bytes do not end the part. For an empty file the match lies
        // exactly 4 bytes after headEnd. If headEnd is npos this search finds nothing either, and
        // the check below stops the loop.
        const size_t next = body.find("\r\n" + delimiter, headEnd);
        if (headEnd == std::string::npos || next == std::string::npos) {
            ADD_FAILURE() << "part without end";
            break;
        }
        const std::string head = body.substr(at, headEnd - at);
        const std::string start = "Content-Disposition: form-data; name=\"";
        EXPECT_EQ(head.compare(0, start.size(), start), 0) << head;
        const size_t nameEnd = head.find('"', start.size());
        Field field;
        const std::string name = head.substr(start.size(), nameEnd - start.size());
        const std::string fileKey = "; filename=\"";
        // nameEnd is the closing quote of the name, so what follows it either starts the filename
        // parameter or must be the end of the header; anything else fails the check in the other
        // branch.
        if (head.compare(nameEnd + 1, fileKey.size(), fileKey) == 0) {
            const size_t fileStart = nameEnd + 1 + fileKey.size();
            const size_t fileEnd = head.find('"', fileStart);
            field.isFile = true;
            field.fileName = head.substr(fileStart, fileEnd - fileStart);
            EXPECT_EQ(head.substr(fileEnd + 1), "\r\nContent-Type: application/octet-stream");
        } else {
            EXPECT_EQ(nameEnd + 1, head.size()) << head;
        }
        // Skips the 4 bytes of the blank line; the line break before the delimiter belongs to the
        // delimiter and is left out of the content.
        field.content = body.substr(headEnd + 4, next - headEnd - 4);
        fields[name] = field;
        at = next + 2 + delimiter.size();
        if (body.compare(at, 2, "--") == 0) break;
        EXPECT_EQ(body.compare(at, 2, "\r\n"), 0);
        at += 2;
    }
    return fields;
}

std::string Utf8(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += static_cast<char>(c);  // test paths are ASCII
    return out;
}

// Stores every file under a number and answers its address with a line break.
Reply StoreFile(const SentRequest& request) {
    // Each body passes through the strict parser on its way to an answer, so tests that only use
    // this server still check the format.
    const auto fields = ParseMultipart(request);
    const std::string& name = fields.at("uploadfile").fileName;
    std::wstring stored = L"/up/";
    // Keeps what follows the last separator of either kind: C:/p/a.png is answered with /up/a.png.
    // Without a separator npos + 1 is 0 and the whole name is kept.
    for (char c : name.substr(name.find_last_of("\\/") + 1)) stored += static_cast<wchar_t>(c);
    return {200, stored + L"\r\n"};
}

// One engine with its platform, encoder and random source. Several tests run the engine more than
// once, so each run must start clean.
class UploadEngineTest : public ::testing::Test {
protected:
    UploadEngineTest() : random_({11, 22, 33}), engine_(platform_, encoder_, random_) {
        // The fake reports answers and timeouts through this pointer, so it must be set before a
        // request can be delivered.
        platform_.engine = &engine_;
        engine_.Settings().sendUrl = L"http://h/up.asp?id=1&action=local&type=local";
        engine_.Settings().extensionList = L"png|jpg|gif";
        engine_.Settings().sizeLimitKb = 1024;
        engine_.Settings().workFolder = L"C:\\Temp\\Pelmora\\";
    }

    // Reads ok once there is error text or the run is done, and stays empty while a run is under
    // way. An error text set too early would therefore look like the finish.
    std::wstring Status() const { return !platform_.errorText.empty() || engine_.Done() ? L"ok" : L""; }

    FakeUploadPlatform platform_;
    IconvTextEncoder encoder_;
    ScriptedRandom random_;
    // Declared last, so it is built after the platform, encoder and random source it receives and
    // destroyed before them.
    UploadEngine engine_;
};

}  // namespace

TEST_F(UploadEngineTest, UploadsEachDistinctFileOnceAndRewritesItsReferences) {
    platform_.files[L"C:/p/a.png"] = "AAA";
    // The length of 7 is needed to keep the embedded NUL. The bytes end in a line break and two
    // hyphens, the start of a delimiter, to show that file content is neither cut nor mistaken for
    // one.
    platform_.files[L"C:/p/b b.jpg"] = std::string("B\0B\r\n--", 7);
    platform_.files[L"C:/p/c.gif"] = "C";
    const std::wstring html =
        LR"(<img src="file:///C:/p/a.png"><img src="file:///C|/p/b%20b.jpg"><img src="file:///C:/p/a.png">)"
        LR"(<img src="file:///C:/p/c.gif"><img src="file:///C:/p/missing.png">)";
    engine_.LocalUpload(html);
    EXPECT_EQ(platform_.errorText, L"");
    ASSERT_EQ(platform_.sent.size(), 1u);  // the first request is out when the call returns
    EXPECT_EQ(Status(), L"");

    platform_.Serve([](const SentRequest& r) {
        // The second file is turned down, so its reference must stay exactly as written, C| and
        // %20 included.
        if (r.url.find(L"rnd=002") != std::wstring::npos) return Reply{500, L"refused"};
        return StoreFile(r);
    });
    ASSERT_EQ(platform_.sent.size(), 3u);  // a.png once, b b.jpg, c.gif; missing.png skipped
    EXPECT_EQ(Status(), L"ok");
    EXPECT_TRUE(engine_.Done());
    EXPECT_EQ(engine_.Body(),
              LR"(<img src="/up/a.png"><img src="file:///C|/p/b%20b.jpg"><img src="/up/a.png">)"
              LR"(<img src="/up/c.gif"><img src="file:///C:/p/missing.png">)");
    // The two lists run in step: a file that was not stored is missing from both, so the same
    // position means the same file.
    EXPECT_EQ(engine_.OriginalFiles(), L"a.png|c.gif");
    EXPECT_EQ(engine_.SavedFiles(), L"/up/a.png|/up/c.gif");

    // The file part carries the bytes unchanged; both fields name the decoded path.
    const auto second = ParseMultipart(platform_.sent[1]);
    EXPECT_EQ(second.at("originalfile").content, "C:/p/b b.jpg");
    EXPECT_FALSE(second.at("originalfile").isFile);
    EXPECT_EQ(second.at("uploadfile").fileName, "C:/p/b b.jpg");
    EXPECT_EQ(second.at("uploadfile").content, platform_.files[L"C:/p/b b.jpg"]);
    EXPECT_EQ(platform_.sent[0].url, L"http://h/up.asp?id=1&action=local&type=local&rnd=001");
    // The number belongs to the file, not to the successes: c.gif is third and gets 003 although
    // the second was refused.
    EXPECT_EQ(platform_.sent[2].url, L"http://h/up.asp?id=1&action=local&type=local&rnd=003");
}

TEST_F(UploadEngineTest, EachBodyCarriesOnlyItsOwnFileWhateverTheSizeBefore) {
    // Long, short, empty and long again: a body written where the previous one was keeps
    // nothing of it.
    const std::vector<std::string> contents = {std::string(5000, 'L'), "s", "", std::string(7000, 'M')};
    std::wstring html;
    for (size_t i = 0; i < contents.size(); ++i) {
        const std::wstring path = L"C:/p/" + std::to_wstring(i) + L".png";
        platform_.files[path] = contents[i];
        html += L"<img src=\"file:///" + path + L"\">";
    }
    engine_.LocalUpload(html);
    platform_.Serve(StoreFile);
    ASSERT_EQ(platform_.sent.size(), contents.size());
    for (size_t i = 0; i < contents.size(); ++i) {
        const auto fields = ParseMultipart(platform_.sent[i]);
        EXPECT_EQ(fields.at("uploadfile").content, contents[i]) << i;
        EXPECT_EQ(fields.at("originalfile").content, "C:/p/" + std::to_string(i) + ".png") << i;
    }
    EXPECT_TRUE(engine_.Done());
}

TEST_F(UploadEngineTest, RepliesThatStoreNothingLeaveTheReferenceLocal) {
    // An empty saved text means nothing was stored. In the second reply only the break after /f/
    // is a CR LF pair, so the trailing LF CR stays. A reply of just CR LF is empty once stripped
    // and stores nothing despite status 200.
    struct Case {
        Reply reply;
        const wchar_t* saved;
    } const cases[] = {
        {{200, L"/f/x.png\r\n"}, L"/f/x.png"},
        {{200, L"/f/\r\nx.png\n\r"}, L"/f/x.png\n\r"},  // only CR LF pairs go
        {{200, L"\r\n"}, L""},
        {{200, L""}, L""},
        {{404, L"/f/x.png"}, L""},
        {{0, L""}, L""},
        {{0, L"", true}, L""},  // the watchdog ended it
    };
    platform_.files[L"C:/x.png"] = "X";
    for (const Case& c : cases) {
        engine_.LocalUpload(LR"(<img src="file:///C:/x.png">)");
        platform_.Serve([&](const SentRequest&) { return c.reply; });
        EXPECT_TRUE(engine_.Done());
        EXPECT_EQ(engine_.SavedFiles(), c.saved) << testing::PrintToString(c.reply.text);
        EXPECT_EQ(engine_.OriginalFiles(), *c.saved ? L"x.png" : L"");
        // The local address may vanish from the body exactly when something was saved.
        EXPECT_EQ(engine_.Body().find(L"file:///") == std::wstring::npos, *c.saved != 0);
    }
}

TEST_F(UploadEngineTest, NumbersRequestsWithEnoughDigitsForTheFileCount) {
    // Five files give numbers of three digits and 999 files give four, though 999 itself would fit
    // in three. The width holds for the whole run, so the first number is already 0001.
    for (int count : {5, 999}) {
        std::wstring html;
        for (int i = 1; i <= count; ++i) {
            const std::wstring path = L"C:/many/" + std::to_wstring(i) + L".png";
            platform_.files[path] = "x";
            html += L"<img src=\"file:///" + path + L"\">";
        }
        platform_.sent.clear();
        engine_.LocalUpload(html);
        platform_.Serve([](const SentRequest&) { return Reply{200, L"ok"}; });
        ASSERT_EQ(platform_.sent.size(), static_cast<size_t>(count));
        const std::wstring base = L"http://h/up.asp?id=1&action=local&type=local&rnd=";
        if (count == 5) {
            EXPECT_EQ(platform_.sent[0].url, base + L"001");
            EXPECT_EQ(platform_.sent[4].url, base + L"005");
        } else {
            EXPECT_EQ(platform_.sent[0].url, base + L"0001");
            EXPECT_EQ(platform_.sent[998].url, base + L"0999");
        }
    }
}

TEST_F(UploadEngineTest, SizeAndExtensionLimitsSkipFilesSilently) {
    platform_.files[L"C:/empty.png"] = "";
    platform_.files[L"C:/limit.png"] = std::string(102400, 'x');
    platform_.files[L"C:/over.png"] = std::string(102401, 'x');
    platform_.files[L"C:/other.bmp"] = "b";
    const std::wstring html =
        LR"("file:///C:/empty.png" "file:///C:/limit.png" "file:///C:/over.png" "file:///C:/other.bmp")";
    // Repeats one body under other limits and returns the names stored. The sent list is emptied
    // first, so a check after the call sees that run only.
    auto uploaded = [&](int32_t limitKb, const std::wstring& extensions) {
        engine_.Settings().sizeLimitKb = limitKb;
        engine_.Settings().extensionList = extensions;
        platform_.sent.clear();
        engine_.LocalUpload(html);
        platform_.Serve(StoreFile);
        EXPECT_TRUE(engine_.Done());
        EXPECT_EQ(platform_.errorText, L"");  // a skipped file is no error
        return engine_.OriginalFiles();
    };
    // 100 KB is 100 * 1024 = 102400 bytes: limit.png has exactly that and passes, over.png has one
    // byte more and does not.
    EXPECT_EQ(uploaded(100, L"png|bmp"), L"empty.png|limit.png|other.bmp");
    // A limit of 0 is no switch for unlimited: it admits just the empty file, and -1 not even
    // that.
    EXPECT_EQ(uploaded(0, L"png|bmp"), L"empty.png");
    EXPECT_EQ(uploaded(-1, L"png|bmp"), L"");
    EXPECT_EQ(uploaded(100, L"png"), L"empty.png|limit.png");
    // An empty extension list admits no file at all rather than every file.
    EXPECT_EQ(uploaded(100, L""), L"");
    EXPECT_TRUE(platform_.sent.empty());
}

TEST_F(UploadEngineTest, ABodyWithoutReferencesFinishesInsideTheCall) {
    // Neither address is a reference to upload: the link is cut down to its in-page part, and the
    // single-quoted source is left alone.
    engine_.LocalUpload(LR"(<a href="file:///C:/doc.htm#part">x</a><img src='file:///C:/a.png'>)");
    EXPECT_TRUE(engine_.Done());
    EXPECT_EQ(Status(), L"ok");
    EXPECT_EQ(engine_.Body(), LR"(<a href="#part">x</a><img src='file:///C:/a.png'>)");
    EXPECT_EQ(engine_.OriginalFiles(), L"");
    EXPECT_EQ(engine_.SavedFiles(), L"");
    EXPECT_TRUE(platform_.sent.empty());
}

TEST_F(UploadEngineTest, ANewProducingCallForgetsThePreviousRun) {
    platform_.files[L"C:/a.png"] = "A";
    platform_.files[L"C:/b.png"] = "B";
    engine_.LocalUpload(LR"("file:///C:/a.png")");
    platform_.Serve(StoreFile);
    ASSERT_TRUE(engine_.Done());
    ASSERT_EQ(engine_.OriginalFiles(), L"a.png");

    // A run in flight is ended by the next producing call; its late reply changes nothing.
    engine_.LocalUpload(LR"("file:///C:/a.png" "file:///C:/b.png")");
    EXPECT_FALSE(engine_.Done());
    EXPECT_EQ(engine_.OriginalFiles(), L"");
    EXPECT_EQ(engine_.FileCounter(), 1);
    // A copy, because BeginProducing empties the queue this element sits in.
    const SentRequest stale = platform_.outstanding.front();
    engine_.BeginProducing();
    EXPECT_FALSE(engine_.Done());
    EXPECT_EQ(engine_.SavedFiles(), L"");
    EXPECT_EQ(Status(), L"");
    EXPECT_TRUE(platform_.outstanding.empty());  // dropped
    // Were this taken for a current answer, b.png would go out as a third request; the count of 2
    // is one from each run.
    engine_.OnRequestFinished(stale.id, 200, L"/late");
    EXPECT_FALSE(engine_.Done());
    EXPECT_EQ(platform_.sent.size(), 2u);

    platform_.files[L"C:\\b.png"] = "B";
    engine_.SetBody(LR"(<img src="C:\b.png">)");
    engine_.StartUpload(UploadMode::WordImage);
    EXPECT_EQ(platform_.sent.back().url, L"http://h/up.asp?id=1&action=local&type=local&rnd=001");
    platform_.Serve(StoreFile);
    EXPECT_EQ(engine_.Body(), LR"(<img src="/up/b.png">)");
    EXPECT_EQ(engine_.OriginalFiles(), L"b.png");
}

TEST_F(UploadEngineTest, RequestStepFailuresStopTheRunWithTheirTag) {
    platform_.files[L"C:/a.png"] = "A";
    platform_.files[L"C:/b.png"] = "B";
    const std::wstring html = LR"("file:///C:/a.png" "file:///C:/b.png")";
    struct Case {
        std::function<void(FakeUploadPlatform&, UploadSettings&)> arrange;
        const wchar_t* tag;
        // Requests the platform recorded. It records a send even when that send then reports
        // failure, so the last case counts 1.
        size_t sent;
    } const cases[] = {
        {[](FakeUploadPlatform& p, UploadSettings&) { p.openFailure = L"XMLHTTP-Create:no request object"; },
         L"XMLHTTP-Create:no request object", 0},
        {[](FakeUploadPlatform&, UploadSettings& s) { s.charset = L"no-such-set"; }, L"XMLHTTP-Send:cannot encode", 0},
        {[](FakeUploadPlatform& p, UploadSettings&) { p.sendFailure = L"send refused"; }, L"XMLHTTP-Send:send refused",
         1},
    };
    for (const Case& c : cases) {
        platform_.openFailure.clear();
        platform_.sendFailure.clear();
        platform_.sent.clear();
        engine_.Settings().charset = L"utf-8";
        c.arrange(platform_, engine_.Settings());
        engine_.LocalUpload(html);
        EXPECT_EQ(platform_.errorText.compare(0, std::wcslen(c.tag), c.tag), 0)
            << testing::PrintToString(platform_.errorText);
        EXPECT_EQ(Status(), L"ok");
        // Stopped is not done: the page sees ok through the error text, while Done stays false and
        // the body is untouched.
        EXPECT_FALSE(engine_.Done());
        EXPECT_EQ(engine_.Body(), html);
        EXPECT_EQ(platform_.sent.size(), c.sent);
    }
    // A send that failed may still end: the run then goes on and clears the error text.
    platform_.sendFailure.clear();
    // The fake queued the failed send of a.png. Its answer lets the engine go on to b.png, which
    // is sent normally now that sendFailure is empty.
    platform_.Serve(StoreFile);
    EXPECT_TRUE(engine_.Done());
    EXPECT_EQ(platform_.errorText, L"");
    EXPECT_EQ(engine_.OriginalFiles(), L"a.png|b.png");
}

TEST_F(UploadEngineTest, TheWatchdogEndsASilentRequestAndTheRunGoesOn) {
    platform_.files[L"C:/a.png"] = "A";
    platform_.files[L"C:/b.png"] = "B";
    engine_.LocalUpload(LR"("file:///C:/a.png" "file:///C:/b.png")");
    const uint64_t silent = platform_.outstanding.front().id;
    platform_.outstanding.clear();
    engine_.OnRequestTimedOut(silent);
    EXPECT_EQ(platform_.sent.size(), 2u);
    engine_.OnRequestTimedOut(silent);  // a second report of the same request is ignored
    // Had the repeat counted, the engine would have given up on b.png, which is still waiting for
    // its answer.
    EXPECT_EQ(engine_.FileCounter(), 2);
    platform_.Serve(StoreFile);
    EXPECT_TRUE(engine_.Done());
    EXPECT_EQ(engine_.OriginalFiles(), L"b.png");
}

TEST_F(UploadEngineTest, RequestsThatEndInsideSendAreTakenInALoop) {
    std::wstring html;
    for (int i = 0; i < 50; ++i) {
        const std::wstring path = L"C:/s/" + std::to_wstring(i) + L".gif";
        platform_.files[path] = "g";
        html += L"\"file:///" + path + L"\" ";
    }
    // Each answer arrives while SendRequest is still on the stack. An engine that sent the next
    // request from within that report would nest 50 sends deep.
    platform_.answerInsideSend = [](const SentRequest&) { return Reply{200, L"u"}; };
    engine_.LocalUpload(html);
    EXPECT_TRUE(engine_.Done());
    EXPECT_EQ(platform_.sent.size(), 50u);
    EXPECT_EQ(platform_.maxSendDepth, 1);  // no request is sent from inside another's send
}

TEST_F(UploadEngineTest, AStartFromInsideMessageProcessingTakesOver) {
    platform_.files[L"C:/a.png"] = "A";
    platform_.files[L"C:/b.png"] = "B";
    bool restarted = false;
    platform_.onPump = [&] {
        if (restarted) return;
        // Set before the nested call, because that run may pump messages too and would otherwise
        // start itself again without end.
        restarted = true;
        engine_.LocalUpload(LR"("file:///C:/b.png")");
    };
    // The outer call is overtaken while it pumps messages. When the inner run returns to it, it
    // must send nothing and leave the inner run's body alone.
    engine_.LocalUpload(LR"("file:///C:/a.png" "file:///C:/a.png")");
    platform_.onPump = nullptr;
    ASSERT_EQ(platform_.sent.size(), 1u);
    platform_.Serve(StoreFile);
    EXPECT_EQ(engine_.Body(), LR"("/up/b.png")");
    EXPECT_EQ(engine_.OriginalFiles(), L"b.png");
}

TEST_F(UploadEngineTest, WordModeReadsRelativeSourcesFromTheWorkFolder) {
    // The relative source resolves against workFolder, with slashes turned into backslashes. The
    // second image has a full address and is read from there, and other.png lies outside the
    // document's own folder of files and is not touched.
    const std::wstring workCopy = L"C:\\Temp\\Pelmora\\Pelmora_Temp_Word_Doc.files\\image001.png";
    platform_.files[workCopy] = "1";
    platform_.files[L"C:/x/Pelmora_Temp_Word_Doc.files/image002.jpg"] = "2";
    engine_.SetBody(
        LR"(<img src="./Pelmora_Temp_Word_Doc.files/image001.png"><img SRC="file:///C:/x/Pelmora_Temp_Word_Doc.files/image002.jpg"><img src="other.png">)");
    engine_.StartUpload(UploadMode::Word);
    platform_.Serve(StoreFile);
    EXPECT_EQ(ParseMultipart(platform_.sent[0]).at("originalfile").content, Utf8(workCopy));
    EXPECT_EQ(engine_.Body(), LR"(<img src="/up/image001.png"><img src="/up/image002.jpg"><img src="other.png">)");
    EXPECT_EQ(engine_.OriginalFiles(), L"image001.png|image002.jpg");
}

TEST_F(UploadEngineTest, AnUpperCaseFileAddressIsRewrittenToo) {
    platform_.files[L"C:/a.png"] = "A";
    engine_.LocalUpload(LR"(<img src="FILE:///C:/a.png"><img src="file:///C:/a.png">)");
    platform_.Serve(StoreFile);
    EXPECT_EQ(engine_.Body(), LR"(<img src="/up/a.png"><img src="/up/a.png">)");
}

TEST_F(UploadEngineTest, ReleaseDropsTheRequest) {
    platform_.files[L"C:/a.png"] = "A";
    engine_.LocalUpload(LR"("file:///C:/a.png")");
    const uint64_t id = platform_.outstanding.front().id;
    engine_.Release();
    EXPECT_TRUE(platform_.outstanding.empty());
    engine_.OnRequestFinished(id, 200, L"/x");
    EXPECT_FALSE(engine_.Done());
}

// Files that fail on their own: the one failing file is not stored, the run goes on, and the
// error after the run names it.
TEST_F(UploadEngineTest, AFileThatFailsAloneIsSkippedAndTheRunGoesOn) {
    const std::wstring html =
        LR"(<img src="file:///C:/p/a.png"><img src="file:///C:/p/b.png"><img src="file:///C:/p/c.png">)";
    struct Case {
        const char* what;
        std::function<void(FakeUploadPlatform&)> arrange;
        const wchar_t* error;
        size_t requests;  // requests that went out, the failing file's included
    } const cases[] = {
        {"cannot be read", [](FakeUploadPlatform& p) { p.unreadable.insert(L"C:/p/b.png"); },
         L"XMLHTTP-Read:C:/p/b.png", 2},
        {"read runs out of memory", [](FakeUploadPlatform& p) { p.tooLargeForMemory.insert(L"C:/p/b.png"); },
         L"XMLHTTP-Memory:C:/p/b.png", 2},
        {"send runs out of memory",
         [](FakeUploadPlatform& p) {
             p.onSend = [](const SentRequest& r) {
                 if (r.url.find(L"rnd=002") != std::wstring::npos) throw std::bad_alloc();
             };
         },
         L"XMLHTTP-Memory:C:/p/b.png", 2},
        {"request runs out of time", [](FakeUploadPlatform&) {}, L"XMLHTTP-Timeout:C:/p/b.png", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform_.files = {{L"C:/p/a.png", "A"}, {L"C:/p/b.png", "B"}, {L"C:/p/c.png", "C"}};
        platform_.unreadable.clear();
        platform_.tooLargeForMemory.clear();
        platform_.onSend = nullptr;
        platform_.sent.clear();
        c.arrange(platform_);
        engine_.LocalUpload(html);
        int answered = 0;
        platform_.Serve([&](const SentRequest& r) {
            // While the run goes on, nothing shows: the page must not take it for finished.
            EXPECT_EQ(platform_.errorText, L"");
            EXPECT_EQ(Status(), L"");
            ++answered;
            // Only the timeout case gets here with number 002: in the others b.png fails before
            // its request is recorded, which leaves 2 requests instead of 3.
            if (r.url.find(L"rnd=002") != std::wstring::npos) return Reply{0, L"", true};
            return StoreFile(r);
        });
        EXPECT_EQ(answered, static_cast<int>(c.requests));
        EXPECT_EQ(platform_.sent.size(), c.requests);
        EXPECT_TRUE(engine_.Done());
        EXPECT_EQ(Status(), L"ok");
        EXPECT_EQ(platform_.errorText, c.error);
        EXPECT_EQ(engine_.OriginalFiles(), L"a.png|c.png");
        EXPECT_EQ(engine_.SavedFiles(), L"/up/a.png|/up/c.png");
        EXPECT_EQ(engine_.Body(), LR"(<img src="/up/a.png"><img src="file:///C:/p/b.png"><img src="/up/c.png">)");
        // b.png uses up its number even when no request goes out for it, so c.png still gets 003.
        EXPECT_EQ(platform_.sent.back().url.substr(platform_.sent.back().url.size() - 3), L"003");
    }
    // A clean run afterwards shows no old failure.
    platform_.unreadable.clear();
    engine_.LocalUpload(html);
    platform_.Serve(StoreFile);
    EXPECT_EQ(platform_.errorText, L"");
    EXPECT_EQ(engine_.OriginalFiles(), L"a.png|b.png|c.png");
}

TEST_F(UploadEngineTest, FailedFilesAreListedInFileOrderWithAStoppingFailureLast) {
    for (const wchar_t* name : {L"C:/a.png", L"C:/b.png", L"C:/c.png", L"C:/d.png"}) platform_.files[name] = "x";
    platform_.unreadable = {L"C:/a.png", L"C:/c.png"};
    const std::wstring html = LR"("file:///C:/a.png" "file:///C:/b.png" "file:///C:/c.png" "file:///C:/d.png")";
    engine_.LocalUpload(html);
    // The failures arise at different moments: a.png and c.png when they are read, b.png when its
    // time runs out with the run in progress. That leaves d.png as the one file stored.
    platform_.Serve([](const SentRequest& r) {
        if (r.url.find(L"rnd=002") != std::wstring::npos) return Reply{0, L"", true};
        return StoreFile(r);
    });
    EXPECT_TRUE(engine_.Done());
    EXPECT_EQ(platform_.errorText, L"XMLHTTP-Read:C:/a.png|XMLHTTP-Timeout:C:/b.png|XMLHTTP-Read:C:/c.png");
    EXPECT_EQ(engine_.OriginalFiles(), L"d.png");

    // A request failure that stops the run comes after the files that failed before it.
    platform_.openFailure = L"XMLHTTP-Create:no request object";
    engine_.LocalUpload(html);
    EXPECT_FALSE(engine_.Done());
    EXPECT_EQ(Status(), L"ok");
    // Every open fails in this run, yet a.png shows a read error: a file is read before its
    // request is opened. The run stops at b.png, so c.png is not tried and not listed.
    EXPECT_EQ(platform_.errorText, L"XMLHTTP-Read:C:/a.png|XMLHTTP-Create:no request object");
    EXPECT_EQ(engine_.Body(), html);
}

TEST_F(UploadEngineTest, ALateTimeoutReportIsIgnored) {
    platform_.files[L"C:/a.png"] = "A";
    engine_.LocalUpload(LR"("file:///C:/a.png")");
    const uint64_t id = platform_.outstanding.front().id;
    platform_.Serve(StoreFile);
    ASSERT_TRUE(engine_.Done());
    engine_.OnRequestTimedOut(id);  // the watchdog's message was already queued
    EXPECT_EQ(platform_.errorText, L"");
    EXPECT_EQ(engine_.OriginalFiles(), L"a.png");
}

TEST_F(UploadEngineTest, EachRequestsTimeLimitGrowsWithItsBody) {
    // 500 ms to start with and 1000 bytes a second, which makes the limit 500 plus one millisecond
    // for each body byte.
    engine_.Settings().timeLimits = {500, 1000};
    platform_.files[L"C:/small.png"] = "s";
    platform_.files[L"C:/large.png"] = std::string(300000, 'l');
    engine_.LocalUpload(LR"("file:///C:/small.png" "file:///C:/large.png")");
    platform_.Serve(StoreFile);
    ASSERT_EQ(platform_.sent.size(), 2u);
    for (const SentRequest& request : platform_.sent)
        EXPECT_EQ(request.timeLimitMilliseconds, 500 + request.body.size());  // 1000 bytes a second
    // The limit goes by the whole body: 300000 file bytes alone give 300500, and the headers and
    // delimiters push it higher.
    EXPECT_GT(platform_.sent[1].timeLimitMilliseconds, 300500u);
}
