// The block-upload run on Windows against the local upload server: real requests, the real
// large-file reader and the message-window clock; the control's window and the page are stand-ins.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "activex/core/general_win/automation.h"
#include "activex/core/general_win/message_pump.h"
#include "activex/core/upload_win/code_page_decoder.h"
#include "activex/core/upload_win/code_page_encoder.h"
#include "activex/upload_control/blocks/block_upload_engine.h"
#include "activex/upload_control/blocks_win/block_proxy.h"
#include "activex/upload_control/blocks_win/page_cookies.h"
#include "activex/upload_control/blocks_win/window_run_clock.h"
#include "activex/upload_control/blocks_win/winhttp_block_transport.h"
#include "activex/upload_control/huge_file/huge_file_block_source.h"
#include "activex/upload_control/huge_file_win/win_file_calls.h"
#include "common/win/com_owners.h"
#include "common/win/owners.h"
#include "common/win/win_text.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"
#include "tests/support/unique_name.h"

using namespace pelmora;

namespace {

// A bare COM object to stand in for the control that owns the transport and the clock.
class Owner final : public IUnknown {
public:
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = riid == IID_IUnknown ? static_cast<IUnknown*>(this) : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    ULONG references = 1;
};

std::wstring TempPath(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    return std::wstring(temp) + name;
}

std::string Content(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) % 251);
    return bytes;
}

// The process's private bytes and peak working set.
PROCESS_MEMORY_COUNTERS_EX MemoryCounters() {
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    EXPECT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                                     sizeof counters));
    return counters;
}

// Memory committed to the process on its own account (heaps and direct allocations; neither
// mapped files nor loaded modules). Unlike the working set it does not depend on what the system
// has paged out or in, so two measurements in one process compare.
SIZE_T CommittedPrivateBytes() {
    SIZE_T committed = 0;
    MEMORY_BASIC_INFORMATION region = {};
    for (const char* at = nullptr; VirtualQuery(at, &region, sizeof region) == sizeof region;) {
        if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) committed += region.RegionSize;
        const char* next = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
        if (next <= at) break;  // the top of the address space
        at = next;
    }
    return committed;
}

// A zero-filled file made by lengthening: nothing is written, so it costs neither time nor disk.
void MakeZeroFile(const std::wstring& path, int64_t bytes) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    ASSERT_TRUE(file);
    LARGE_INTEGER end;
    end.QuadPart = bytes;
    ASSERT_TRUE(SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN));
    ASSERT_TRUE(SetEndOfFile(file.get()));
}

// One synchronous POST of `body` through the system's request object, used bare as a page script
// would: no channel, relay or engine of ours in between.
void PostThroughABareRequest(const std::wstring& url, const std::string& body) {
    const Microsoft::WRL::ComPtr<IDispatch> request = CreateByProgId(L"MSXML2.XMLHttp.3.0");
    UniqueBstr method(SysAllocString(L"POST")), address(ToBstr(url));
    Invoke(request.Get(), L"open", DISPATCH_METHOD,
           {TextArgument(method.get()), TextArgument(address.get()), BoolArgument(false)}, nullptr);
    UniqueSafeArray array(SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(body.size())));
    ASSERT_TRUE(array);
    {
        const SafeArrayAccess access(array.get());
        ASSERT_TRUE(access);
        memcpy(access.data(), body.data(), body.size());
    }
    AutoVariant data;
    VARIANT* slot = data.out();
    slot->vt = VT_ARRAY | VT_UI1;
    slot->parray = array.release();
    Invoke(request.Get(), L"send", DISPATCH_METHOD, {*data}, nullptr);
}

// The uploads in a server log.
size_t PostsIn(const std::wstring& log) {
    size_t posts = 0;
    for (size_t at = log.find(L"\"method\": \"POST\""); at != std::wstring::npos;
         at = log.find(L"\"method\": \"POST\"", at + 1))
        ++posts;
    return posts;
}

// How often `text` is in a server log.
size_t TimesIn(const std::wstring& log, const std::wstring& text) {
    size_t times = 0;
    for (size_t at = log.find(text); at != std::wstring::npos; at = log.find(text, at + 1)) ++times;
    return times;
}

// The proxy settings that a browser keeping `settings` (its DefaultConnectionSettings record)
// gives. The record goes into a key of the test's own that stands in for the user's registry
// while the settings are read, so tests beside this one keep theirs.
BrowserProxySettings SettingsKeptAs(const std::string& settings) {
    const std::wstring own = L"Software\\Pelmora\\Tests\\" + pelmora::testing::UniqueTestName();
    HKEY created = nullptr;
    EXPECT_EQ(
        RegCreateKeyExW(HKEY_CURRENT_USER, own.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &created, nullptr),
        ERROR_SUCCESS);
    UniqueRegKey user(created);
    HKEY connections = nullptr;
    EXPECT_EQ(
        RegCreateKeyExW(user.get(), L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections", 0,
                        nullptr, 0, KEY_ALL_ACCESS, nullptr, &connections, nullptr),
        ERROR_SUCCESS);
    UniqueRegKey connectionsKey(connections);
    EXPECT_EQ(RegSetValueExW(connectionsKey.get(), L"DefaultConnectionSettings", 0, REG_BINARY,
                             reinterpret_cast<const BYTE*>(settings.data()), static_cast<DWORD>(settings.size())),
              ERROR_SUCCESS);
    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, user.get()), ERROR_SUCCESS);
    BrowserProxySettings read = BrowserProxySettings::ForCurrentUser();
    EXPECT_EQ(RegOverridePredefKey(HKEY_CURRENT_USER, nullptr), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTreeW(HKEY_CURRENT_USER, own.c_str()), ERROR_SUCCESS);
    return read;
}

// A DefaultConnectionSettings record as the browser writes it: its mark, a counter, the ways
// (2 a fixed proxy, 4 a configuration script, 8 look for a script on the network) and then the
// proxy, its exceptions and the script's address, each with its length.
std::string ConnectionSettings(DWORD ways, const std::string& proxy, const std::string& bypass,
                               const std::string& script) {
    std::string record;
    const auto number = [&record](DWORD value) { record.append(reinterpret_cast<const char*>(&value), sizeof value); };
    number(0x46);
    number(1);
    number(ways);
    for (const std::string* text : {&proxy, &bypass, &script}) {
        number(static_cast<DWORD>(text->size()));
        record += *text;
    }
    number(0);
    return record;
}

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BlockUploadLocal : public ::testing::Test, public BlockUploadView, public BlockUploadPage {
protected:
    // The user's proxy settings unless the test has settings of its own.
    explicit BlockUploadLocal(BrowserProxySettings proxy = BrowserProxySettings::ForCurrentUser())
        : transport{&owner, UploadTimeLimits{20000, 16 * 1024}, std::move(proxy)} {}

    void SetUp() override {
        ASSERT_GT(server.port(), 0) << "no test server";
        ASSERT_TRUE(server.Reset());
        engine.Settings().sendUrl = server.Url(L"/up?id=7");
        transport.SetEngine(&engine);
        clock.SetEngine(&engine);
    }
    void TearDown() override {
        engine.Shutdown();
        transport.SetEngine(nullptr);
        clock.SetEngine(nullptr);
    }

    void Add(const std::wstring& name, const std::string& content) {
        const std::wstring path = TempPath(name);
        std::ofstream(std::filesystem::path(path), std::ios::binary) << content;
        contents.push_back(content);
        UploadFileRecord record;
        record.filePath = path;
        record.ext = name.substr(name.rfind(L'.') + 1);
        record.fileBytes = static_cast<int64_t>(content.size());
        list.push_back(record);
    }

    // Runs the thread's messages until `done` holds; a wait that never ends fails the test through
    // ctest's time limit, as nothing here measures time.
    static void RunMessagesUntil(const std::function<bool()>& done) {
        while (!done()) {
            ProcessPendingMessages();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    void RunToEnd() {
        RunMessagesUntil([this] { return !engine.Running(); });
    }
    // Until the server's log holds one of `texts`; the log then.
    std::wstring WaitUntilLogged(std::initializer_list<const wchar_t*> texts) {
        std::wstring log;
        RunMessagesUntil([&] {
            log = server.Log();
            return std::any_of(texts.begin(), texts.end(),
                               [&log](const wchar_t* text) { return log.find(text) != std::wstring::npos; });
        });
        return log;
    }

    void ExpectStoredAsSent() {
        for (size_t i = 0; i < list.size(); ++i) {
            if (list[i].uploadStatus != UploadStatus::Ok) continue;
            EXPECT_EQ(ReadAll(server.StorePath(list[i].savedName)), contents[i]) << i;
        }
    }

    // The control's window and the page.
    void ShowTotal(const BlockUploadTotals&) override {}
    void RepaintRow(int32_t) override {}
    void SetControlsEnabled(bool) override {}
    bool AskRetry(int32_t errorCount) override {
        events.push_back(L"AskRetry(" + std::to_wstring(errorCount) + L")");
        const bool yes = !retryAnswers.empty() && retryAnswers.front();
        if (!retryAnswers.empty()) retryAnswers.erase(retryAnswers.begin());
        return yes;
    }
    void OnUpload(const std::wstring& flag, const std::wstring& value) override {
        events.push_back(L"OnUpload(" + flag + (value.empty() ? L"" : L",list") + L")");
        if (flag == L"begin" && onBegin) onBegin();
    }
    void OnCancel(const std::wstring& flag) override {
        events.push_back(L"OnCancel(" + flag + L")");
        if (onCancel) onCancel();
    }
    void SetErrorText(const std::wstring& text) override { errorText = text; }

    pelmora::testing::ComApartment apartment;
    pelmora::testing::TestServer server;
    Owner owner;
    CodePageTextEncoder encoder;
    CodePageTextDecoder decoder;
    SystemRandomSource random;
    WinFileCalls calls;
    HugeFileBlockSource files{calls};
    WinHttpBlockTransport transport;
    WindowRunClock clock{&owner};
    std::vector<UploadFileRecord> list;
    std::vector<std::string> contents;
    BlockUploadEngine engine{BlockUploadServices{transport, files, clock, *this, *this, encoder, decoder, random},
                             list};

    std::vector<std::wstring> events;
    std::vector<bool> retryAnswers;
    std::wstring errorText;
    std::function<void()> onBegin;   // runs inside OnUpload("begin"), before anything is read
    std::function<void()> onCancel;  // runs inside OnCancel
};

}  // namespace

TEST_F(BlockUploadLocal, FilesArriveBlockByBlockAndAreStoredByteForByte) {
    engine.Settings().blockSize = 4096;
    Add(L"three.bin", Content(10000, 1));  // 3 blocks, the last one short
    Add(L"exact.bin", Content(8192, 2));   // 2 full blocks
    Add(L"empty.bin", "");                 // one empty block with the end flag
    Add(L"small.bin", Content(7, 3));
    engine.Start();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"OnUpload(endall,list)"}));
    for (const UploadFileRecord& record : list) EXPECT_EQ(record.uploadStatus, UploadStatus::Ok);
    ExpectStoredAsSent();
    EXPECT_EQ(errorText, L"");
    const std::wstring log = server.Log();
    EXPECT_NE(log.find(L"\"blockflag\": \"end\""), std::wstring::npos);
}

TEST_F(BlockUploadLocal, AFailedFileIsOfferedForRetryAnsweredYesThenNo) {
    ASSERT_TRUE(server.Control(R"({"rules": [{"rnd": "002", "fail": "500", "count": 2}]})"));
    Add(L"a.bin", Content(100, 4));
    Add(L"b.bin", Content(100, 5));
    Add(L"c.bin", Content(100, 6));
    retryAnswers = {true, false};
    engine.Start();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"AskRetry(1)", L"OnUpload(retry)", L"AskRetry(1)",
                                                 L"OnUpload(endapart,list)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::Ok);
    EXPECT_EQ(list[1].uploadStatus, UploadStatus::ErrorUpload);
    EXPECT_EQ(list[2].uploadStatus, UploadStatus::Ok);
    ExpectStoredAsSent();
}

// A server that takes a block and never answers: Cancel lets go of the request at once, tells
// the server to drop the partial file, and the run ends cancelled, without waiting for the
// request's time limit.
TEST_F(BlockUploadLocal, CancelDuringAFileSendsTheNoticeAndTheServerDropsThePartialFile) {
    ASSERT_TRUE(server.Control(R"({"rules": [{"has": "blockfile", "fail": "silent", "count": 1}]})"));
    engine.Settings().blockSize = 1024;
    Add(L"silent.bin", Content(3000, 16));
    engine.Start();
    WaitUntilLogged({L"\"action\": \"silent\""});  // the server holds the second block
    engine.Cancel();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"OnCancel(upload)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::Cancel);
    EXPECT_EQ(errorText, L"");
    WaitUntilLogged({L"\"cancelled\": \"0001_silent.bin\", \"dropped\": true"});  // the notice may come after
}

// A server that answers neither the block nor the notice: the page hears of the cancel while the
// notice is still out, and the notice, let through only then, reaches the server with its client
// still waiting, which then hears the answer.
TEST_F(BlockUploadLocal, CancelEndsTheRunWithoutWaitingForTheNoticeWhichStillArrives) {
    ASSERT_TRUE(server.Control(R"({"rules": [{"has": "blockfile", "fail": "silent", "count": 1},
                                             {"method": "GET", "has": "blockflag", "fail": "hold", "count": 1}]})"));
    engine.Settings().blockSize = 1024;
    Add(L"held.bin", Content(3000, 21));
    onCancel = [this] {
        EXPECT_EQ(transport.NoticesOut(), 1u) << "the notice was over before the page heard";
        EXPECT_TRUE(server.Control(R"({"release": true})"));
    };
    engine.Start();
    WaitUntilLogged({L"\"action\": \"silent\""});
    engine.Cancel();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"OnCancel(upload)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::Cancel);
    // The notice's end on the server: served, or dropped because its client had given up.
    const std::wstring log = WaitUntilLogged({L"\"dropped\"", L"\"abandoned\""});
    EXPECT_EQ(log.find(L"\"abandoned\""), std::wstring::npos) << log;
    EXPECT_NE(log.find(L"\"cancelled\": \"0001_held.bin\", \"dropped\": true"), std::wstring::npos) << log;
    RunMessagesUntil([this] { return transport.NoticesOut() == 0; });  // its answer came back
}

// A notice still held by its server when the transport (the control) goes is let go with it, and
// its request is closed once the system has done with it, without reaching the transport gone.
// (Under Wine the system keeps the connection until the server's answer, which comes here last.)
TEST_F(BlockUploadLocal, ANoticeStillOutGoesWithTheTransport) {
    ASSERT_TRUE(server.Control(R"({"rules": [{"method": "GET", "fail": "hold", "count": 1}]})"));
    ASSERT_EQ(WinHttpBlockTransport::PendingRequests(), 0);
    {
        WinHttpBlockTransport closing(&owner, UploadTimeLimits{});
        closing.SendCancelNotice(server.Url(L"/up?id=7&action=mfu&type=image&blockflag=cancel&blockfile=0001_a.bin"));
        WaitUntilLogged({L"\"action\": \"hold\""});
        EXPECT_EQ(closing.NoticesOut(), 1u);
        EXPECT_EQ(WinHttpBlockTransport::PendingRequests(), 1);
    }
    ASSERT_TRUE(server.Control(R"({"release": true})"));
    RunMessagesUntil([] { return WinHttpBlockTransport::PendingRequests() == 0; });
}

TEST_F(BlockUploadLocal, ClosedConnectionsAndEmptyAnswersFailTheFileAndTheRunEnds) {
    ASSERT_TRUE(server.Control(R"({"rules": [{"rnd": "001", "fail": "close", "count": 1},
                                             {"rnd": "002", "fail": "empty", "count": 1}]})"));
    Add(L"a.bin", Content(10, 8));
    Add(L"b.bin", Content(10, 9));
    engine.Start();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"AskRetry(2)", L"OnUpload(endapart)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::ErrorUpload);
    EXPECT_EQ(list[1].uploadStatus, UploadStatus::ErrorUpload);
}

// The server stores the second of three blocks and then drops the connection without an answer.
// The block must not reach it a second time (an HTTP stack would send it again by itself on a new
// connection if it had ridden on a kept one): it fails, the file is never completed, and the
// partial file holds each block once.
TEST_F(BlockUploadLocal, ABlockStoredButNeverAnsweredIsNotSentAgain) {
    ASSERT_TRUE(server.Control(R"({"rules": [{"has": "blockfile", "fail": "store_close", "count": 1}]})"));
    engine.Settings().blockSize = 65536;
    const std::string content = Content(3 * 65536, 15);
    Add(L"stored_dropped.bin", content);
    engine.Start();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"AskRetry(1)", L"OnUpload(endapart)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::ErrorUpload);
    const std::wstring log = server.Log();
    EXPECT_EQ(PostsIn(log), 2u) << log;
    // The server's names: its first file of this session, partial until the end flag.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(server.StorePath(L"0001_stored_dropped.bin"))));
    const std::string partial = ReadAll(server.StorePath(L"0001_stored_dropped.bin.part"));
    EXPECT_EQ(partial.size(), 2u * 65536);
    EXPECT_TRUE(partial == content.substr(0, 2 * 65536)) << "the partial file is not the first two blocks";
}

TEST_F(BlockUploadLocal, FilesThatChangedOrVanishedFailWithTheReadTagAndNothingWrongIsStored) {
    engine.Settings().blockSize = 1024;
    Add(L"grows.bin", Content(3000, 10));
    Add(L"shrinks.bin", Content(3000, 11));
    Add(L"vanishes.bin", Content(3000, 12));
    Add(L"stays.bin", Content(3000, 13));
    onBegin = [this] {
        std::ofstream(std::filesystem::path(list[0].filePath), std::ios::binary | std::ios::app) << "more";
        std::filesystem::resize_file(std::filesystem::path(list[1].filePath), 100);
        std::filesystem::remove(std::filesystem::path(list[2].filePath));
    };
    engine.Start();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"AskRetry(3)", L"OnUpload(endapart,list)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::ErrorUpload);
    EXPECT_EQ(list[1].uploadStatus, UploadStatus::ErrorUpload);
    EXPECT_EQ(list[2].uploadStatus, UploadStatus::ErrorUpload);
    EXPECT_EQ(list[3].uploadStatus, UploadStatus::Ok);
    EXPECT_EQ(errorText, L"XMLHTTP-Read:" + list[2].filePath);
    ExpectStoredAsSent();
    // Nothing was sent of the changed files: the only requests are the last file's three blocks.
    const std::wstring log = server.Log();
    EXPECT_EQ(PostsIn(log), 3u) << log;
}

// A handler that answers a name for a block it never stored: the next block names a partial file
// the server does not have and is refused, so the file fails instead of being stored wrong.
TEST_F(BlockUploadLocal, AnAnswerForABlockNeverStoredFailsTheFile) {
    ASSERT_TRUE(server.Control(R"({"rules": [{"rnd": "001", "fail": "accept", "count": 1}]})"));
    engine.Settings().blockSize = 1024;
    Add(L"a.bin", Content(3000, 14));
    engine.Start();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"AskRetry(1)", L"OnUpload(endapart)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::ErrorUpload);
    EXPECT_NE(server.Log().find(L"unknown block file"), std::wstring::npos);
}

// The run holds one block at a time and each request goes once its block has been answered: a
// 48 MB file sent in 1 MB blocks must not leave the process 48 MB bigger. The bound (a quarter of
// what the file would leave behind) is far above the few block copies a send makes at once.
TEST_F(BlockUploadLocal, MemoryStaysFlatWhileAFileGoesOutInBlocks) {
    constexpr int64_t kFileBytes = 48 * 1024 * 1024;
    constexpr SIZE_T kBound = 24 * 1024 * 1024;
    engine.Settings().blockSize = 1024 * 1024;
    const std::wstring path = TempPath(L"memory_flat.bin");
    MakeZeroFile(path, kFileBytes);
    UploadFileRecord record;
    record.filePath = path;
    record.ext = L"bin";
    record.fileBytes = kFileBytes;
    list.push_back(record);

    const PROCESS_MEMORY_COUNTERS_EX before = MemoryCounters();
    engine.Start();
    RunToEnd();
    const PROCESS_MEMORY_COUNTERS_EX after = MemoryCounters();
    ASSERT_EQ(list[0].uploadStatus, UploadStatus::Ok) << errorText;
    EXPECT_LT(after.PrivateUsage, before.PrivateUsage + kBound)
        << "private bytes " << before.PrivateUsage << " -> " << after.PrivateUsage;
    EXPECT_LT(after.PeakWorkingSetSize, before.WorkingSetSize + kBound)
        << "working set " << before.WorkingSetSize << " -> " << after.WorkingSetSize << ", peak "
        << after.PeakWorkingSetSize;
    const std::filesystem::path stored(server.StorePath(list[0].savedName));
    EXPECT_EQ(std::filesystem::file_size(stored), static_cast<uintmax_t>(kFileBytes));
    std::error_code ignored;
    std::filesystem::remove(stored, ignored);  // disk space
    std::filesystem::remove(std::filesystem::path(path), ignored);
}

// What the process keeps after a run is measured against what the system's XMLHTTP object keeps
// when the same number of blocks of the same size are posted through it bare, one after another,
// as a page would: the run (engine, transport, reader, bodies) may add at most a few blocks to
// that, whatever the system keeps of a posted body (under Wine, a copy of each).
TEST_F(BlockUploadLocal, ARunKeepsNoMoreMemoryThanTheSystemsBareRequestsForTheSameBlocks) {
    constexpr int kBlocks = 16;
    constexpr int64_t kBlockBytes = 1024 * 1024;
    constexpr SIZE_T kBound = 4 * kBlockBytes;
    engine.Settings().blockSize = kBlockBytes;
    const std::wstring path = TempPath(L"memory_kept.bin");
    MakeZeroFile(path, kBlocks * kBlockBytes);
    if (HasFatalFailure()) return;

    // The same size as a block's body (the block and the multipart frame around it); the server
    // refuses it (it is no multipart upload) and stores nothing.
    const std::string body(kBlockBytes + 400, '\0');
    const std::wstring refusedUrl = server.Url(L"/bare");
    PostThroughABareRequest(refusedUrl, body);  // the system's libraries and first-use state
    const SIZE_T beforeBare = CommittedPrivateBytes();
    for (int i = 0; i < kBlocks; ++i) PostThroughABareRequest(refusedUrl, body);
    const SIZE_T afterBare = CommittedPrivateBytes();
    const SIZE_T systemKeeps = afterBare - std::min(beforeBare, afterBare);

    UploadFileRecord record;
    record.filePath = path;
    record.ext = L"bin";
    record.fileBytes = kBlocks * kBlockBytes;
    list.push_back(record);
    const SIZE_T beforeRun = CommittedPrivateBytes();
    engine.Start();
    RunToEnd();
    const SIZE_T afterRun = CommittedPrivateBytes();
    ASSERT_EQ(list[0].uploadStatus, UploadStatus::Ok) << errorText;
    const SIZE_T runKeeps = afterRun - std::min(beforeRun, afterRun);
    EXPECT_LT(runKeeps, systemKeeps + kBound)
        << "the run keeps " << runKeeps / 1024 << " KB, the bare requests " << systemKeeps / 1024 << " KB";
    const std::filesystem::path stored(server.StorePath(list[0].savedName));
    EXPECT_EQ(std::filesystem::file_size(stored), static_cast<uintmax_t>(kBlocks * kBlockBytes));
    std::error_code ignored;
    std::filesystem::remove(stored, ignored);  // disk space
    std::filesystem::remove(std::filesystem::path(path), ignored);
}

// A cookie that the server sets in a block's reply becomes the browser's, as it would for the
// page's own request: the next blocks carry it, and the browser has it for the page.
TEST_F(BlockUploadLocal, ACookieSetInABlocksReplyIsTheBrowsersAndGoesWithTheNextBlocks) {
    // Named after the session's port: the browser's cookies are shared by the tests beside this one.
    const std::wstring cookie = L"mfu" + std::to_wstring(server.port()) + L"=one";
    ASSERT_TRUE(server.Control(R"({"rules": [{"headers": {"Set-Cookie": ")" + WideToUtf8(cookie) +
                               R"(; path=/; HttpOnly"}, "count": 1}]})"));
    engine.Settings().blockSize = 1024;
    Add(L"cookie.bin", Content(2500, 17));  // three blocks
    engine.Start();
    RunToEnd();
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::Ok);
    ExpectStoredAsSent();
    const std::wstring log = server.Log();
    EXPECT_EQ(PostsIn(log), 3u) << log;
    EXPECT_EQ(TimesIn(log, cookie), 2u) << log;  // the second and the third block
    EXPECT_NE(StoredCookiesFor(server.Url(L"/")).find(cookie), std::wstring::npos);
    StoreCookieFrom(server.Url(L"/"), cookie + L"; path=/; expires=Thu, 01 Jan 1970 00:00:00 GMT");  // gone again
}

// A server that asks who the user is: a password is never sent, the user's logon goes at most
// once more with the block, and a challenge that cannot be answered fails the file; the run
// ends, nothing is stored. (Under Wine, WinHTTP has no logon of the user to give.)
TEST_F(BlockUploadLocal, AChallengeThatCannotBeAnsweredFailsTheFileAfterOneMoreTryAtMost) {
    struct Challenge {
        const char* rule;
        size_t mostPosts;
    };
    const Challenge challenges[] = {
        {R"({"fail": "401", "headers": {"WWW-Authenticate": "Negotiate"}})", 2},
        {R"({"fail": "401", "headers": {"WWW-Authenticate": "NTLM"}})", 2},
        {R"({"fail": "401", "headers": {"WWW-Authenticate": "Basic realm=\"uploads\""}})", 1},
    };
    for (const Challenge& challenge : challenges) {
        SCOPED_TRACE(challenge.rule);
        ASSERT_TRUE(server.Reset());
        ASSERT_TRUE(server.Control(std::string(R"({"rules": [)") + challenge.rule + "]}"));
        list.clear();
        contents.clear();
        events.clear();
        Add(L"challenged.bin", Content(100, 18));
        engine.Start();
        RunToEnd();
        EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"AskRetry(1)", L"OnUpload(endapart)"}));
        EXPECT_EQ(list[0].uploadStatus, UploadStatus::ErrorUpload);
        const std::wstring log = server.Log();
        EXPECT_GE(PostsIn(log), 1u) << log;
        EXPECT_LE(PostsIn(log), challenge.mostPosts) << log;
        EXPECT_EQ(log.find(L"\"authorization\": \"Basic"), std::wstring::npos) << log;
        EXPECT_EQ(log.find(L"\"stored\""), std::wstring::npos) << log;
    }
}

TEST(BrowserProxySettings, AreReadAsTheBrowserKeepsThem) {
    const BrowserProxySettings script = SettingsKeptAs(ConnectionSettings(4, "", "", "http://127.0.0.1:9/proxy.pac"));
    EXPECT_FALSE(script.autoDetect);
    EXPECT_EQ(script.autoConfigUrl, L"http://127.0.0.1:9/proxy.pac");
    EXPECT_EQ(script.proxy, L"");
    const BrowserProxySettings fixed = SettingsKeptAs(ConnectionSettings(2 | 8, "proxy.test:8080", "<local>", ""));
    EXPECT_TRUE(fixed.autoDetect);
    EXPECT_EQ(fixed.autoConfigUrl, L"");
    EXPECT_EQ(fixed.proxy, L"proxy.test:8080");
    EXPECT_EQ(fixed.bypass, L"<local>");
}

namespace {

// A session of the test server that serves the proxy configuration script and is the proxy it
// names for the host upload.invalid (which has no address: a block reaches it only through the
// proxy). Made before the run's transport, which reads the settings naming the script.
class ProxyScriptServer {
protected:
    ProxyScriptServer() {
        std::ofstream(std::filesystem::path(proxy.StaticPath(L"proxy.pac")), std::ios::binary)
            << "function FindProxyForURL(url, host) {\n"
            << "  return host == \"upload.invalid\" ? \"PROXY 127.0.0.1:" << proxy.port() << "\" : \"DIRECT\";\n}\n";
    }
    BrowserProxySettings ScriptSettings(const std::wstring& path) const {
        return SettingsKeptAs(ConnectionSettings(4, "", "", WideToUtf8(proxy.Url(path))));
    }

    pelmora::testing::TestServer proxy;
};

class BlockUploadByProxyScript : public ProxyScriptServer, public BlockUploadLocal {
protected:
    BlockUploadByProxyScript() : BlockUploadLocal(ScriptSettings(L"/proxy.pac")) {}
};

class BlockUploadByMissingProxyScript : public ProxyScriptServer, public BlockUploadLocal {
protected:
    BlockUploadByMissingProxyScript() : BlockUploadLocal(ScriptSettings(L"/no_such.pac")) {}
};

}  // namespace

TEST_F(BlockUploadByProxyScript, BlocksGoThroughTheProxyTheScriptNames) {
    ASSERT_GT(proxy.port(), 0);
    ASSERT_TRUE(proxy.Reset());
    engine.Settings().sendUrl = L"http://upload.invalid/up?id=7";
    engine.Settings().blockSize = 1024;
    Add(L"proxied.bin", Content(2500, 19));
    engine.Start();
    RunToEnd();
    ASSERT_EQ(list[0].uploadStatus, UploadStatus::Ok) << errorText;
    const std::wstring log = proxy.Log();
    EXPECT_EQ(PostsIn(log), 3u) << log;
    EXPECT_EQ(TimesIn(log, L"\"proxied\": \"http://upload.invalid"), 3u) << log;
    EXPECT_EQ(ReadAll(proxy.StorePath(list[0].savedName)), contents[0]);
}

// A script that cannot be fetched gives no answer: the blocks go as the fixed settings say
// (here, direct), as the browser's requests do.
TEST_F(BlockUploadByMissingProxyScript, BlocksGoDirectWhenTheScriptCannotBeHad) {
    ASSERT_GT(proxy.port(), 0);
    Add(L"direct.bin", Content(100, 20));
    engine.Start();
    RunToEnd();
    ASSERT_EQ(list[0].uploadStatus, UploadStatus::Ok) << errorText;
    ExpectStoredAsSent();
    EXPECT_NE(proxy.Log().find(L"/no_such.pac"), std::wstring::npos);  // the script was asked for
    EXPECT_EQ(PostsIn(proxy.Log()), 0u);
}
