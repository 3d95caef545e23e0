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
#include "activex/upload_control/blocks_win/window_run_clock.h"
#include "activex/upload_control/blocks_win/winhttp_block_transport.h"
#include "activex/upload_control/huge_file/huge_file_block_source.h"
#include "activex/upload_control/huge_file_win/win_file_calls.h"
#include "common/win/com_owners.h"
#include "common/win/owners.h"
#include "common/win/win_text.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"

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

std::string ReadAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class BlockUploadLocal : public ::testing::Test, public BlockUploadView, public BlockUploadPage {
protected:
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

    // Runs the thread's messages until the run has ended; a run that never ends fails the test
    // through ctest's time limit, as nothing here measures time.
    void RunToEnd() {
        while (engine.Running()) {
            ProcessPendingMessages();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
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
    void OnCancel(const std::wstring& flag) override { events.push_back(L"OnCancel(" + flag + L")"); }
    void SetErrorText(const std::wstring& text) override { errorText = text; }

    pelmora::testing::ComApartment apartment;
    pelmora::testing::TestServer server;
    Owner owner;
    CodePageTextEncoder encoder;
    CodePageTextDecoder decoder;
    SystemRandomSource random;
    WinFileCalls calls;
    HugeFileBlockSource files{calls};
    WinHttpBlockTransport transport{&owner, UploadTimeLimits{20000, 16 * 1024}};
    WindowRunClock clock{&owner};
    std::vector<UploadFileRecord> list;
    std::vector<std::string> contents;
    BlockUploadEngine engine{BlockUploadServices{transport, files, clock, *this, *this, encoder, decoder, random},
                             list};

    std::vector<std::wstring> events;
    std::vector<bool> retryAnswers;
    std::wstring errorText;
    std::function<void()> onBegin;  // runs inside OnUpload("begin"), before anything is read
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
    // Until the server holds the second block.
    while (server.Log().find(L"\"action\": \"silent\"") == std::wstring::npos) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    engine.Cancel();
    RunToEnd();
    EXPECT_EQ(events, (std::vector<std::wstring>{L"OnUpload(begin)", L"OnCancel(upload)"}));
    EXPECT_EQ(list[0].uploadStatus, UploadStatus::Cancel);
    EXPECT_EQ(errorText, L"");
    const std::wstring log = server.Log();
    EXPECT_NE(log.find(L"\"cancelled\": \"0001_silent.bin\", \"dropped\": true"), std::wstring::npos) << log;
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
