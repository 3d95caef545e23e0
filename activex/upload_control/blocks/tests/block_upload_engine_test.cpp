/*
 * Plays upload runs of BlockUploadEngine on one thread, against files in memory, a fake handler, a
 * hand-driven message loop and a page that records its events. Start sends the first block itself;
 * after that the engine moves only when a reply, a posted step or a timer tick is fed to it, which
 * Harness::Drive does until the timer is off. The scenario table checks addresses, events, row
 * states and stored bytes of complete runs. The single tests after it feed the calls by hand where
 * the moment of a cancel, timeout, late reply or shutdown matters.
 */
#include "activex/upload_control/blocks/block_upload_engine.h"

#include <gtest/gtest.h>

#include "activex/core/multipart/iconv_text_decoder.h"
#include "activex/core/multipart/iconv_text_encoder.h"
#include "activex/core/multipart/tests/fake_random.h"
#include "activex/upload_control/blocks/tests/block_upload_fakes.h"

using namespace pelmora;
using namespace pelmora::testing_support;

namespace {

// The address already has a query, so the engine's own parameters must follow with "&". The type
// in kBase is the default of BlockUploadSettings.
const std::wstring kSendUrl = L"http://127.0.0.1/up?id=7";
const std::wstring kBase = kSendUrl + L"&action=mfu&type=image";

// The bytes step by 7 and wrap at 256, so the pattern repeats only after 256 bytes. With seed 'A'
// (65) the block at 0 starts with 65 and the block at 10 with 135, so a block read from a wrong
// position or joined in the wrong order shows up in the comparison.
std::string Content(size_t size, char seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(seed + i * 7);
    return bytes;
}

// The engine keeps references to the fakes and to the list, so it must stay the last member: it is
// then built after them and destroyed before them.
struct Harness {
    MemoryFiles files;
    BlockServer server;
    StepLoop loop;
    RecordingPage page;
    IconvTextEncoder iconv;
    StrainedEncoder encoder{iconv};
    IconvTextDecoder decoder;
    ScriptedRandom random{{12345, 67890}};
    std::vector<UploadFileRecord> list;
    // The page stands in for both the view and the page, which puts the retry questions and the
    // page events into one list in the order they happened.
    BlockUploadEngine engine{BlockUploadServices{server, files, loop, page, page, encoder, decoder, random}, list};

    Harness() {
        server.base = kBase;
        engine.Settings().sendUrl = kSendUrl;
    }

    // The record keeps the size the file has now. A scenario that later changes the contents alone
    // thereby creates the mismatch that the engine has to notice. The extension is what follows
    // the last dot; without a dot, npos + 1 wraps to 0 and the whole path is taken.
    void Add(const std::wstring& path, size_t size, char seed) {
        files.contents[path] = Content(size, seed);
        UploadFileRecord record;
        record.filePath = path;
        record.ext = path.substr(path.rfind(L'.') + 1);
        record.fileBytes = static_cast<int64_t>(size);
        list.push_back(record);
    }

    // Plays the message loop until the run has ended: posted steps first, then the reply of the
    // request in flight, then a timer tick. `beforeReply` runs with the post's number (1-based)
    // before that post is answered; posts whose number is in `failing` are answered 500.
    void Drive(const std::function<void(Harness&, int)>& beforeReply = nullptr, const std::set<int>& failing = {}) {
        // The bound turns an engine that keeps posting or sending without end into a failed test
        // instead of a hang.
        for (int guard = 0; guard < 10000; ++guard) {
            // The tick comes last, so it fires only when no step waits and no request is out. That
            // keeps the number of ticks in a run fixed, which the repaint test relies on.
            if (loop.posted > 0) {
                --loop.posted;
                engine.RunPostedStep();
            } else if (server.inFlight) {
                // Only one request is out at a time, so the count of posts so far is also the
                // number of the one in flight.
                const int number = static_cast<int>(server.posts.size());
                if (beforeReply) beforeReply(*this, number);
                // A Cancel inside beforeReply drops the request, and the lines below would then
                // read a request that is gone.
                if (!server.inFlight) continue;  // dropped meanwhile
                // The id is copied out because the reset below clears the request that holds it.
                const uint64_t id = server.inFlight->requestId;
                const auto [status, body] = server.Answer(failing.count(number) > 0);
                server.inFlight.reset();
                engine.OnReply(id, status, body);
            } else if (loop.timerOn) {
                engine.OnTimer();
            } else {
                // The timer runs from Start to the tick that ends the run, so with it off nothing
                // can follow. This also returns at once when Start refused an empty list or the
                // engine was shut down.
                return;
            }
        }
        // FAIL leaves only this function; the calling test goes on with its own checks.
        FAIL() << "the run did not end";
    }

    // Cuts by length and does not compare the prefix, so it suits only runs that keep kSendUrl and
    // the default type. The test that changes the address compares the whole URL instead.
    std::vector<std::wstring> UrlTails() const {
        std::vector<std::wstring> tails;
        for (const PostedBlock& post : server.posts) tails.push_back(post.url.substr(kBase.size()));
        return tails;
    }

    std::vector<UploadStatus> Statuses() const {
        std::vector<UploadStatus> statuses;
        for (const UploadFileRecord& record : list) statuses.push_back(record.uploadStatus);
        return statuses;
    }

    // Every file the server stored is byte for byte one of the files, and every "ok" row names one.
    void ExpectStoredFilesAreIdentical() const {
        for (const UploadFileRecord& record : list) {
            if (record.uploadStatus != UploadStatus::Ok) continue;
            const auto stored = server.stored.find(record.savedName);
            // This must be the fatal form: the next line reads through the iterator.
            ASSERT_NE(stored, server.stored.end()) << testing::PrintToString(record.savedName);
            EXPECT_EQ(stored->second, files.contents.at(record.filePath)) << testing::PrintToString(record.filePath);
        }
        // Each row may leave at most one stored file. After a retry in a list of 5, a sixth would
        // mean that some file was stored twice.
        EXPECT_LE(server.stored.size(), list.size());
    }
};

using S = UploadStatus;

// One run from Start to its end. The retry answers are used up in order, one for each AskRetry,
// and the expected URL tails leave out kBase.
struct BlockScenario {
    const char* name;
    std::vector<size_t> sizes;  // files a.txt, b.txt, ... of these sizes
    int64_t blockSize;
    std::set<int> failing;  // posts answered 500
    std::vector<bool> retryAnswers;
    std::function<void(Harness&, int)> beforeReply;
    std::vector<std::wstring> urlTails;
    std::vector<std::wstring> events;
    std::vector<UploadStatus> statuses;
    std::vector<std::wstring> cancelNotices;
    std::wstring errorText;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BlockScenario& scenario, std::ostream* out) { *out << scenario.name; }

// Index 0 gives a.txt and index 2 gives c.txt, so the names hold for up to 26 files.
std::wstring FileName(size_t i) { return std::wstring(1, static_cast<wchar_t>(L'a' + i)) + L".txt"; }

// In the tails, rnd is the 1-based row with leading zeros. The fake handler numbers a file at its
// first accepted block and keeps the number: part1 becomes file1 at the end flag. Refused posts
// take no number, so in the retry of 2 of 5 the rows a, c and e get file1 to file3, and b and d
// get file4 and file5 on the second pass.
const BlockScenario kScenarios[] = {
    {"one block",
     {7},
     10,
     {},
     {},
     nullptr,
     {L"&rnd=001&blockflag=end"},
     {L"OnUpload(begin,)", L"OnUpload(endall,a.txt::file1)"},
     {S::Ok},
     {},
     L""},
    {"three blocks",
     {25},
     10,
     {},
     {},
     nullptr,
     {L"&rnd=001", L"&rnd=001&blockfile=part1", L"&rnd=001&blockfile=part1&blockflag=end"},
     {L"OnUpload(begin,)", L"OnUpload(endall,a.txt::file1)"},
     {S::Ok},
     {},
     L""},
    {"exact multiple of the block size",
     {20},
     10,
     {},
     {},
     nullptr,
     {L"&rnd=001", L"&rnd=001&blockfile=part1&blockflag=end"},
     {L"OnUpload(begin,)", L"OnUpload(endall,a.txt::file1)"},
     {S::Ok},
     {},
     L""},
    {"zero-byte file is one empty block with the end flag",
     {0, 3},
     10,
     {},
     {},
     nullptr,
     {L"&rnd=001&blockflag=end", L"&rnd=002&blockflag=end"},
     {L"OnUpload(begin,)", L"OnUpload(endall,a.txt::file1|b.txt::file2)"},
     {S::Ok, S::Ok},
     {},
     L""},
    {"cancel during a middle block: the notice names the last answer",
     {25, 5},
     10,
     {},
     {},
     [](Harness& h, int post) {
         // Post 2 is the second of three blocks, and part1 is the only answer so far. The notice
         // writes that name with its dot percent-encoded, as part1%2Etxt. The row in flight
         // becomes Cancel, while b.txt, not yet begun, stays Wait.
         if (post == 2) h.engine.Cancel();
     },
     {L"&rnd=001", L"&rnd=001&blockfile=part1"},
     {L"OnUpload(begin,)", L"OnCancel(upload)"},
     {S::Cancel, S::Wait},
     {L"&blockflag=cancel&blockfile=part1%2Etxt"},
     L""},
    {"cancel during the last block lets it go: the notice names the last answer",
     {25, 5},
     10,
     {},
     {},
     [](Harness& h, int post) {
         // Post 3 carries the end flag, but no answer to it has come, so the row ends as Cancel
         // and not as Ok.
         if (post == 3) h.engine.Cancel();
     },
     {L"&rnd=001", L"&rnd=001&blockfile=part1", L"&rnd=001&blockfile=part1&blockflag=end"},
     {L"OnUpload(begin,)", L"OnCancel(upload)"},
     {S::Cancel, S::Wait},
     {L"&blockflag=cancel&blockfile=part1%2Etxt"},
     L""},
    {"retry of 2 of 5 answered Yes sends only those two",
     {1, 2, 3, 4, 5},
     10,
     {2, 4},
     {true},
     nullptr,
     {L"&rnd=001&blockflag=end", L"&rnd=002&blockflag=end", L"&rnd=003&blockflag=end", L"&rnd=004&blockflag=end",
      L"&rnd=005&blockflag=end", L"&rnd=002&blockflag=end", L"&rnd=004&blockflag=end"},
     {L"OnUpload(begin,)", L"AskRetry(2)", L"OnUpload(retry,)",
      L"OnUpload(endall,a.txt::file1|b.txt::file4|c.txt::file2|d.txt::file5|e.txt::file3)"},
     {S::Ok, S::Ok, S::Ok, S::Ok, S::Ok},
     {},
     L""},
    {"retry answered Yes then No",
     {1, 2},
     10,
     {1, 3},
     {true, false},
     nullptr,
     {L"&rnd=001&blockflag=end", L"&rnd=002&blockflag=end", L"&rnd=001&blockflag=end"},
     {L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(retry,)", L"AskRetry(1)", L"OnUpload(endapart,b.txt::file1)"},
     {S::ErrorUpload, S::Ok},
     {},
     L""},
    {"a failed middle block fails the file, the next file goes on",
     {25, 5},
     10,
     {2},
     {false},
     nullptr,
     {L"&rnd=001", L"&rnd=001&blockfile=part1", L"&rnd=002&blockflag=end"},
     {L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(endapart,b.txt::file2)"},
     {S::ErrorUpload, S::Ok},
     {},
     L""},
    {"file deleted before its block",
     {5, 5, 5},
     10,
     {},
     {false},
     [](Harness& h, int post) {
         // The file vanishes while a.txt is in flight, so its own step cannot open it and no post
         // with rnd=002 goes out. Row numbers do not close up: c.txt is still 003, though its
         // stored name is file2.
         if (post == 1) h.files.contents.erase(L"b.txt");
     },
     {L"&rnd=001&blockflag=end", L"&rnd=003&blockflag=end"},
     {L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(endapart,a.txt::file1|c.txt::file2)"},
     {S::Ok, S::ErrorUpload, S::Ok},
     {},
     L"XMLHTTP-Read:b.txt"},
    {"file that grows during its upload fails before a wrong block goes out",
     {25},
     10,
     {},
     {false},
     [](Harness& h, int post) {
         // Block 2 was read while the file still had 25 bytes. The step for block 3 finds 29 and
         // gives up, although the bytes at position 20 could be read.
         if (post == 2) h.files.contents[L"a.txt"] += "more";
     },
     {L"&rnd=001", L"&rnd=001&blockfile=part1"},
     {L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(endapart,)"},
     {S::ErrorUpload},
     {},
     L"XMLHTTP-Read:a.txt"},
    {"file that shrinks during its upload fails",
     {25},
     10,
     {},
     {false},
     [](Harness& h, int post) {
         // With 12 bytes left, the block at position 10 would hold 2 bytes instead of 10. The step
         // after the first reply fails the file, so only one post is seen.
         if (post == 1) h.files.contents[L"a.txt"].resize(12);
     },
     {L"&rnd=001"},
     {L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(endapart,)"},
     {S::ErrorUpload},
     {},
     L"XMLHTTP-Read:a.txt"},
    {"block size changed during a run holds from the next run on",
     {25},
     10,
     {},
     {},
     [](Harness& h, int post) {
         // The run must keep the size it started with. Were 20 used from block 2 on, that block
         // would start at byte 20 and bytes 10 to 19 would be lost.
         if (post == 1) h.engine.Settings().blockSize = 20;
     },
     {L"&rnd=001", L"&rnd=001&blockfile=part1", L"&rnd=001&blockfile=part1&blockflag=end"},
     {L"OnUpload(begin,)", L"OnUpload(endall,a.txt::file1)"},
     {S::Ok},
     {},
     L""},
};

class BlockScenarios : public testing::TestWithParam<BlockScenario> {};

TEST_P(BlockScenarios, RunsAsExpected) {
    const BlockScenario& scenario = GetParam();
    Harness h;
    for (size_t i = 0; i < scenario.sizes.size(); ++i)
        h.Add(FileName(i), scenario.sizes[i], static_cast<char>('A' + i));
    // Set before Start, because a run takes its block size when it begins.
    h.engine.Settings().blockSize = scenario.blockSize;
    h.page.retryAnswers = scenario.retryAnswers;

    h.engine.Start();
    h.Drive(scenario.beforeReply, scenario.failing);

    EXPECT_EQ(h.UrlTails(), scenario.urlTails);
    EXPECT_EQ(h.page.events, scenario.events);
    EXPECT_EQ(h.Statuses(), scenario.statuses);
    EXPECT_EQ(h.server.cancelNotices, scenario.cancelNotices);
    EXPECT_EQ(h.page.errorText, scenario.errorText);
    EXPECT_TRUE(h.page.controlsEnabled);
    EXPECT_FALSE(h.engine.Running());
    h.ExpectStoredFilesAreIdentical();
    for (const PostedBlock& post : h.server.posts)
        EXPECT_LE(static_cast<int64_t>(post.block.size()), scenario.blockSize);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockScenarios, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<BlockScenario>& info) {
                             // gtest takes only letters, digits and underscores in these names and
                             // wants them unique, so "one block" becomes "oneblock". Scenario
                             // names that differ only in spaces or punctuation would clash. The
                             // cast to unsigned char is needed because isalnum is undefined for
                             // negative values.
                             std::string name;
                             for (const char c : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// 25 bytes make three blocks of 10 but two of 16 (16 and 9). The second run must count afresh and
// start the failed file at its first block, not at the one that was refused.
TEST(BlockUploadEngine, ChangedBlockSizeRecountsTheBlocksOfTheNextRun) {
    Harness h;
    h.Add(L"a.txt", 25, 'a');
    h.engine.Settings().blockSize = 10;
    h.engine.Start();
    h.Drive(nullptr, {2});  // the second block fails, the retry is declined
    EXPECT_EQ(h.Statuses(), std::vector<UploadStatus>{S::ErrorUpload});

    h.engine.Settings().blockSize = 16;
    h.engine.Start();
    h.Drive();
    const std::vector<std::wstring> tails = h.UrlTails();
    // The first run made two posts, the accepted one and the refused one; they are skipped here.
    // Its first block used up part1, so the new run is answered part2.
    const std::vector<std::wstring> second(tails.begin() + 2, tails.end());
    EXPECT_EQ(second, (std::vector<std::wstring>{L"&rnd=001", L"&rnd=001&blockfile=part2&blockflag=end"}));
    EXPECT_EQ(h.list[0].blockCount, 2);
    EXPECT_EQ(h.Statuses(), std::vector<UploadStatus>{S::Ok});
    h.ExpectStoredFilesAreIdentical();
}

TEST(BlockUploadEngine, EachBlockCarriesThePathAndTheBytesAtItsPosition) {
    Harness h;
    h.Add(L"C:\\d\\a.txt", 25, 'x');
    h.engine.Settings().blockSize = 10;
    h.engine.Start();
    h.Drive();
    ASSERT_EQ(h.server.posts.size(), 3u);
    const std::string& content = h.files.contents.at(L"C:\\d\\a.txt");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(h.server.posts[i].originalFile, "C:\\d\\a.txt");
        EXPECT_EQ(h.server.posts[i].block, content.substr(i * 10, 10));
    }
}

// The reply's line break is dropped before the name is used. The space then becomes "+", and the
// last character becomes its three UTF-8 bytes, %E6%96%87. This is block 2 of 3, so no end flag
// follows.
TEST(BlockUploadEngine, SavedNamesAreUrlEncodedInTheCharset) {
    Harness h;
    h.Add(L"a.txt", 25, 'a');
    h.engine.Settings().blockSize = 10;
    h.engine.Start();
    // The handler answers a name with a space and a character outside ASCII.
    const uint64_t id = h.server.inFlight->requestId;
    h.server.inFlight.reset();
    h.engine.OnReply(id, 200, std::string("a b\xE6\x96\x87\r\n"));
    h.engine.RunPostedStep();
    EXPECT_EQ(h.UrlTails().back(), L"&rnd=001&blockfile=a+b%E6%96%87");
}

// A row that is already Ok is not sent again, but it keeps its old saved name and still counts in
// the final list. The begin event is raised even though there is nothing to send.
TEST(BlockUploadEngine, UploadWithEveryRowOkEndsAtTheNextTickWithoutARequest) {
    Harness h;
    h.Add(L"a.txt", 5, 'a');
    h.list[0].uploadStatus = S::Ok;
    h.list[0].savedName = L"old.txt";
    h.engine.Start();
    EXPECT_TRUE(h.server.posts.empty());
    h.Drive();
    EXPECT_EQ(h.page.events, (std::vector<std::wstring>{L"OnUpload(begin,)", L"OnUpload(endall,a.txt::old.txt)"}));
}

// The single event shows both rules: Start on an empty list raises no begin event, and Cancel
// outside a run reports an empty flag.
TEST(BlockUploadEngine, EmptyListStartsNothingAndIdleCancelIsReported) {
    Harness h;
    h.engine.Start();
    EXPECT_FALSE(h.engine.Running());
    h.engine.Cancel();
    EXPECT_EQ(h.page.events, std::vector<std::wstring>{L"OnCancel()"});
}

// The begin event is raised inside Start before the address is built, so settings changed by the
// handler already apply to the first block.
TEST(BlockUploadEngine, TheBeginHandlerMaySetTheAddressAndType) {
    Harness h;
    h.Add(L"a.txt", 5, 'a');
    h.page.onBegin = [&h] {
        h.engine.Settings().sendUrl = L"http://other/x?y=1";
        h.engine.Settings().fileType = L"file";
    };
    h.engine.Start();
    ASSERT_EQ(h.server.posts.size(), 1u);
    EXPECT_EQ(h.server.posts[0].url, L"http://other/x?y=1&action=mfu&type=file&rnd=001&blockflag=end");
}

// The failure stays set, so the first file fails inside Start and the second in a posted step. No
// retry answer is scripted, which the page takes as No, and the end event then has an empty list.
// The transport's text must reach the page unchanged.
TEST(BlockUploadEngine, RequestThatCannotBeSentFailsTheFileAndTheRunEnds) {
    for (const wchar_t* failure : {L"XMLHTTP-Create:no class", L"XMLHTTP-Open:bad address", L"XMLHTTP-Send:refused"}) {
        Harness h;
        h.Add(L"a.txt", 5, 'a');
        h.Add(L"b.txt", 5, 'b');
        h.server.sendFailure = failure;
        h.engine.Start();
        h.Drive();
        EXPECT_EQ(h.page.errorText, failure);
        EXPECT_EQ(h.Statuses(), (std::vector<UploadStatus>{S::ErrorUpload, S::ErrorUpload}));
        EXPECT_EQ(h.page.events,
                  (std::vector<std::wstring>{L"OnUpload(begin,)", L"AskRetry(2)", L"OnUpload(endapart,)"}));
    }
}

TEST(BlockUploadEngine, UnknownCharsetFailsEveryFileAndTheRunEnds) {
    Harness h;
    h.Add(L"a.txt", 5, 'a');
    h.engine.Settings().charset = L"no-such-set";
    h.engine.Start();
    h.Drive();
    // rfind with position 0 tests for a prefix; the wording after it is left open. The file fails
    // before a request is made, so there are no posts.
    EXPECT_EQ(h.page.errorText.rfind(L"XMLHTTP-Charset:", 0), 0u);
    EXPECT_EQ(h.Statuses(), std::vector<UploadStatus>{S::ErrorUpload});
    EXPECT_TRUE(h.server.posts.empty());
}

// Answers the block in flight as the handler would and runs the step that follows.
void AnswerAndStep(Harness& h) {
    const uint64_t id = h.server.inFlight->requestId;
    const auto [status, body] = h.server.Answer(false);
    h.server.inFlight.reset();
    h.engine.OnReply(id, status, body);
    // Takes the step off the loop's count as Drive does, so that a later Drive does not run it a
    // second time.
    --h.loop.posted;
    h.engine.RunPostedStep();
}

// a.txt in three blocks, then b.txt in one; the first block of a.txt has been answered and the
// second is in flight.
void StartWithASecondBlockInFlight(Harness& h) {
    h.Add(L"a.txt", 25, 'a');
    h.Add(L"b.txt", 5, 'b');
    h.engine.Settings().blockSize = 10;
    h.engine.Start();
    // From here on the server holds part1 as a partial file and two posts have gone out.
    AnswerAndStep(h);
}

// A timeout differs from a refused reply: the handler may still hold earlier blocks, so the notice
// goes out for part1, whereas the scenario with a refused middle block expects none. The run then
// goes on, and b.txt becomes file2 because a.txt had taken number 1.
TEST(BlockUploadEngine, WatchdogEndsARequestWithoutReplyAndTheLeftFileGetsTheNotice) {
    Harness h;
    StartWithASecondBlockInFlight(h);  // and it is never answered
    h.engine.OnRequestTimedOut(h.server.inFlight->requestId);
    h.Drive();
    EXPECT_EQ(h.page.errorText, L"XMLHTTP-Timeout:a.txt");
    EXPECT_EQ(h.Statuses(), (std::vector<UploadStatus>{S::ErrorUpload, S::Ok}));
    EXPECT_EQ(h.server.cancelNotices, std::vector<std::wstring>{L"&blockflag=cancel&blockfile=part1%2Etxt"});
    EXPECT_TRUE(h.server.partial.empty());
    EXPECT_EQ(h.page.events,
              (std::vector<std::wstring>{L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(endapart,b.txt::file2)"}));
}

// A server that never answers: Cancel lets go of the request at once instead of waiting for a
// reply or the request's time limit, and a late end of that request changes nothing.
TEST(BlockUploadEngine, CancelLetsGoOfTheRequestInFlightAtOnce) {
    Harness h;
    StartWithASecondBlockInFlight(h);
    // Kept before Cancel, which clears the request; the late reports below need the old id.
    const uint64_t waiting = h.server.inFlight->requestId;
    h.engine.Cancel();
    EXPECT_FALSE(h.server.inFlight);
    EXPECT_EQ(h.server.cancelNotices, std::vector<std::wstring>{L"&blockflag=cancel&blockfile=part1%2Etxt"});
    EXPECT_TRUE(h.server.partial.empty());
    h.engine.OnRequestTimedOut(waiting);
    h.engine.OnReply(waiting, 200, std::string("part1"));
    // Neither late report may post a step, because the engine no longer awaits that id. The
    // timeout must not set the error text either, which the last check confirms.
    EXPECT_EQ(h.loop.posted, 0);
    h.Drive();
    EXPECT_EQ(h.server.posts.size(), 2u);
    EXPECT_EQ(h.Statuses(), (std::vector<UploadStatus>{S::Cancel, S::Wait}));
    EXPECT_EQ(h.page.events, (std::vector<std::wstring>{L"OnUpload(begin,)", L"OnCancel(upload)"}));
    EXPECT_EQ(h.page.errorText, L"");
}

// Reading or building a block can fail in ways the steps do not report (no memory for the block
// buffer or the body); the file fails as a refused send does, and the run goes on and ends.
TEST(BlockUploadEngine, FailureWhilePreparingABlockFailsTheFileAndTheRunEnds) {
    // Memory runs out once while the file is read and once while the body is encoded; both must
    // end alike. No block of a.txt reaches the server, so b.txt is stored as file1.
    for (const bool whileBuilding : {false, true}) {
        Harness h;
        h.Add(L"a.txt", 25, 'a');
        h.Add(L"b.txt", 5, 'b');
        h.engine.Settings().blockSize = 10;
        if (whileBuilding)
            h.encoder.outOfMemoryOn = L"a.txt";
        else
            h.files.outOfMemory.insert(L"a.txt");
        h.engine.Start();
        h.Drive();
        EXPECT_EQ(h.Statuses(), (std::vector<UploadStatus>{S::ErrorUpload, S::Ok})) << whileBuilding;
        EXPECT_EQ(h.page.errorText, L"XMLHTTP-Send:not enough memory for the block") << whileBuilding;
        EXPECT_EQ(h.page.events,
                  (std::vector<std::wstring>{L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(endapart,b.txt::file1)"}))
            << whileBuilding;
        EXPECT_TRUE(h.page.controlsEnabled);
        EXPECT_FALSE(h.engine.Running());
    }
}

// The page may close the control inside any of its events: the engine is shut down from inside
// its own call, which then returns without sending, asking or raising anything more.
TEST(BlockUploadEngine, ShutdownInsideAnEventEndsTheCallThatRaisedIt) {
    const struct {
        const wchar_t* event;
        std::vector<std::wstring> events;
        size_t posts;
    } cases[] = {
        {L"OnUpload(begin,)", {L"OnUpload(begin,)"}, 0},
        {L"AskRetry(1)", {L"OnUpload(begin,)", L"AskRetry(1)"}, 1},
        {L"OnUpload(retry,)", {L"OnUpload(begin,)", L"AskRetry(1)", L"OnUpload(retry,)"}, 1},
        {L"OnUpload(endall,a.txt::file1)", {L"OnUpload(begin,)", L"OnUpload(endall,a.txt::file1)"}, 1},
        {L"OnCancel(upload)", {L"OnUpload(begin,)", L"OnCancel(upload)"}, 1},
    };
    for (const auto& closing : cases) {
        // Declared before the harness so that it outlives the handler, which holds it by
        // reference.
        const std::wstring event = closing.event;
        Harness h;
        h.Add(L"a.txt", 5, 'a');
        // The answer is Yes on purpose: when the control closes during the question, even a Yes
        // must not start the second pass.
        h.page.retryAnswers = {true};
        h.page.onEvent = [&h, &event](const std::wstring& raised) {
            if (raised == event) h.engine.Shutdown();
        };
        h.engine.Start();
        // Cancel is called while the only block is in flight; the event itself comes later, from
        // the tick inside Drive.
        if (event == L"OnCancel(upload)") h.engine.Cancel();
        // The two retry cases need a failed file first, so post 1 is refused. Their post count
        // stays at 1, which shows that the retry sends nothing after Shutdown.
        const bool failFirst = event == L"AskRetry(1)" || event == L"OnUpload(retry,)";
        h.Drive(nullptr, failFirst ? std::set<int>{1} : std::set<int>{});
        EXPECT_EQ(h.page.events, closing.events) << testing::PrintToString(event);
        EXPECT_EQ(h.server.posts.size(), closing.posts) << testing::PrintToString(event);
        EXPECT_FALSE(h.loop.timerOn) << testing::PrintToString(event);
        EXPECT_FALSE(h.server.inFlight) << testing::PrintToString(event);
    }
}

// Between the last step and the next tick the run still counts as running, so Cancel decides how
// it ends. The file is already stored, so its row stays Ok and only the end event is replaced.
TEST(BlockUploadEngine, CancelAfterTheRunFinishedBeforeTheTickEndsItAsCancelled) {
    Harness h;
    h.Add(L"a.txt", 5, 'a');
    h.engine.Start();
    const uint64_t id = h.server.inFlight->requestId;
    const auto [status, body] = h.server.Answer(false);
    h.server.inFlight.reset();
    h.engine.OnReply(id, status, body);
    h.engine.RunPostedStep();  // finds no further row: the run is finished
    h.engine.Cancel();
    // The loop still counts the step run by hand above, so Drive calls RunPostedStep once more;
    // the expected events show that the extra call adds nothing.
    h.Drive();
    EXPECT_EQ(h.page.events, (std::vector<std::wstring>{L"OnUpload(begin,)", L"OnCancel(upload)"}));
    EXPECT_EQ(h.Statuses(), std::vector<UploadStatus>{S::Ok});
}

TEST(BlockUploadEngine, StaleAndRepeatedRepliesAreIgnored) {
    Harness h;
    h.Add(L"a.txt", 25, 'a');
    h.engine.Settings().blockSize = 10;
    h.engine.Start();
    const uint64_t first = h.server.inFlight->requestId;
    // An id that was not issued, so it cannot match the request awaited.
    h.engine.OnReply(first + 7, 200, std::string("x"));
    EXPECT_EQ(h.loop.posted, 0);
    const auto [status, body] = h.server.Answer(false);
    h.engine.OnReply(first, status, body);
    h.engine.OnReply(first, status, body);  // the same end reported twice
    // The first report ends the waiting, so the second finds nothing awaited and posts no further
    // step.
    EXPECT_EQ(h.loop.posted, 1);
}

// Once closed, the engine must ignore each of the three calls a message loop could still deliver:
// the reply, the posted step and the tick. A reply that got through would send block 2 and raise
// the post count.
TEST(BlockUploadEngine, ShutdownDuringARunDropsTheRequestStopsTheTimerAndIgnoresLateCalls) {
    Harness h;
    h.Add(L"a.txt", 25, 'a');
    h.engine.Settings().blockSize = 10;
    h.engine.Start();
    const uint64_t id = h.server.inFlight->requestId;
    h.engine.Shutdown();
    EXPECT_FALSE(h.server.inFlight);
    EXPECT_FALSE(h.loop.timerOn);
    h.engine.OnReply(id, 200, std::string("part1"));
    h.engine.RunPostedStep();
    h.engine.OnTimer();
    EXPECT_EQ(h.server.posts.size(), 1u);
    EXPECT_EQ(h.page.events, std::vector<std::wstring>{L"OnUpload(begin,)"});
}

TEST(BlockUploadEngine, TimerRepaintsFlaggedRowsUpToTheCurrentOne) {
    Harness h;
    h.Add(L"a.txt", 5, 'a');
    h.Add(L"b.txt", 5, 'b');
    h.Add(L"c.txt", 5, 'c');
    h.engine.Start();
    h.engine.OnTimer();  // row 1 is being sent; rows 2 and 3 wait
    EXPECT_EQ(h.page.repainted, std::vector<int32_t>{1});
    h.Drive();
    // The list also holds the earlier tick. Row 1 is painted again because its state changed once
    // it was stored, and rows 2 and 3 follow in the one tick that Drive gives at the end.
    EXPECT_EQ(h.page.repainted, (std::vector<int32_t>{1, 1, 2, 3}));
    for (const UploadFileRecord& record : h.list) EXPECT_FALSE(record.refreshFlag);
}

TEST(BlockUploadEngine, ProgressAndTotalsFollowTheAcceptedBlocks) {
    Harness h;
    h.Add(L"a.txt", 25, 'a');
    h.Add(L"b.txt", 4, 'b');
    h.engine.Settings().blockSize = 10;
    h.engine.Start();
    EXPECT_EQ(h.engine.Totals().totalCount, 2);
    EXPECT_EQ(h.engine.Totals().totalBytes, 29);
    // Plays one reply and its step, after which the next block is in flight.
    auto answer = [&h] {
        const uint64_t id = h.server.inFlight->requestId;
        const auto [status, body] = h.server.Answer(false);
        h.server.inFlight.reset();
        h.engine.OnReply(id, status, body);
        h.engine.RunPostedStep();
    };
    answer();
    EXPECT_DOUBLE_EQ(h.list[0].progress, 10.0 / 25.0);
    EXPECT_EQ(h.engine.Totals().currentFileBytes, 10);
    answer();
    answer();
    EXPECT_EQ(h.list[0].progress, 100);
    // Once a file is stored, its 25 bytes move from the current count to the done count. The
    // current count is then 0, although b.txt is already being sent.
    EXPECT_EQ(h.engine.Totals().doneCount, 1);
    EXPECT_EQ(h.engine.Totals().doneBytes, 25);
    EXPECT_EQ(h.engine.Totals().currentFileBytes, 0);
}

TEST(BlockUploadEngine, RowNumberWidensPast998Rows) {
    Harness h;
    for (int i = 0; i < 999; ++i) {
        UploadFileRecord record;
        record.filePath = L"r" + std::to_wstring(i);
        // Only the first row waits, so the run makes a single post. Its number has four digits,
        // 0001, where the short lists give 001: the width follows the length of the list, not the
        // row being sent.
        record.uploadStatus = i == 0 ? S::Wait : S::Ok;
        h.list.push_back(record);
        h.files.contents[record.filePath] = "";
    }
    h.engine.Start();
    ASSERT_EQ(h.server.posts.size(), 1u);
    EXPECT_EQ(h.UrlTails()[0], L"&rnd=0001&blockflag=end");
}

}  // namespace
