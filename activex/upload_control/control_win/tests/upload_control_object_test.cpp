// The upload control in process: its property rules, script safety and events, and whole runs
// against the local upload server driven as the buttons drive them.
#include <gtest/gtest.h>

#include <windows.h>
#include <objsafe.h>
#include <ocidl.h>
#include <olectl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/upload_control/blocks_win/winhttp_block_transport.h"
#include "activex/upload_control/control_win/upload_control_object.h"
#include "common/win/win_text.h"
#include "pelmora_version.h"
#include "tests/support/dispatch_client.h"
#include "tests/support/test_server.h"

using namespace pelmora;
using namespace pelmora::testing;
using Microsoft::WRL::ComPtr;

namespace {

// The page's handler of the control's events: records each as "Name(arguments)".
class EventSink final : public IDispatch {
public:
    // The connection point's Advise asks for the event interface first and for IDispatch only if
    // that fails. Both ids get the same pointer, because a dispatch interface has the methods of
    // IDispatch and no others.
    STDMETHODIMP QueryInterface(REFIID riid, void** object) override {
        if (!object) return E_POINTER;
        *object = riid == IID_IUnknown || riid == IID_IDispatch || riid == DIID___PelmoraMFU5
                      ? static_cast<IDispatch*>(this)
                      : nullptr;
        if (!*object) return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    // The count is kept but never deletes the object: sinks here are a fixture member or a local
    // variable, so their scope ends them. It starts at 1 for that owner.
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    // Names and type information are not needed, since the connection point calls Invoke directly
    // with the member's number.
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // Rebuilds the call in declaration order. For the arguments "endall" and a list, rgvarg[0] is
    // the list and rgvarg[1] is "endall"; the loop starts at 1 and gives "OnUpload(endall,list)".
    // An empty second argument still leaves its comma, hence "OnUpload(begin,)".
    STDMETHODIMP Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
        std::wstring text = id == 1 ? L"OnCancel(" : id == 2 ? L"OnUpload(" : L"Unknown(";
        // Arguments arrive last first.
        for (UINT i = params->cArgs; i-- > 0;) {
            const VARIANT& argument = params->rgvarg[i];
            text += argument.vt == VT_BSTR ? FromBstr(argument.bstrVal) : L"<not text>";
            if (i > 0) text += L",";
        }
        // Recorded before the hook runs, so the event that makes a hook close the control is
        // itself in the list.
        events.push_back(text + L")");
        if (onEvent) onEvent(events.back());
        return S_OK;
    }

    ULONG references = 1;
    std::vector<std::wstring> events;
    std::function<void(const std::wstring&)> onEvent;
};

// Answers the control's message boxes of this process as a user would, in order: a thread that
// finds each box by its title among the windows of the control's thread and presses a button.
class MessageBoxAnswerer {
public:
    // The work is done on a thread of its own because a message box keeps the control's thread
    // inside its modal loop until a button is pressed. An empty button list ends the thread at
    // once.
    MessageBoxAnswerer(DWORD threadId, std::wstring title, std::vector<int> buttons)
        : thread_([this, threadId, title = std::move(title), buttons = std::move(buttons)] {
              for (const int button : buttons) {
                  HWND box = nullptr;
                  // Looks every 20 ms until the box appears. The stop flag ends the wait when the
                  // expected box never comes, so the destructor's join cannot hang on it.
                  while (!box && !stop_) {
                      box = FindBox(threadId, title);
                      if (!box) Sleep(20);
                  }
                  if (!box) return;
                  // Counts boxes found, before the press has taken effect. A test comparing this
                  // number therefore learns how many questions were asked, up to the number of
                  // buttons given.
                  ++answered_;
                  // Sent again until the box has gone: it may not take input yet when found.
                  while (IsWindow(box) && !stop_) {
                      // The same message a real click sends to the dialog. It is posted, not sent,
                      // so this thread does not wait for the control's thread to handle it.
                      PostMessageW(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
                      Sleep(50);
                  }
              }
          }) {}
    // The flag must be set before the join, as both loops of the thread test it. The join is
    // required too: destroying a std::thread that is still joinable terminates the process.
    ~MessageBoxAnswerer() {
        stop_ = true;
        thread_.join();
    }
    int answered() const { return answered_; }

private:
    static HWND FindBox(DWORD threadId, const std::wstring& title) {
        struct Search {
            const std::wstring* title;
            HWND found;
        } search{&title, nullptr};
        // The callback has no captures, so that it converts to a plain function pointer; the title
        // and the result travel through the LPARAM. Returning FALSE ends the enumeration at the
        // first visible window with this title.
        EnumThreadWindows(
            threadId,
            [](HWND window, LPARAM data) -> BOOL {
                auto* search = reinterpret_cast<Search*>(data);
                // Room for 63 characters and the terminator. A longer title would be cut and never
                // equal the one sought.
                wchar_t text[64] = {};
                GetWindowTextW(window, text, 64);
                if (IsWindowVisible(window) && *search->title == text) {
                    search->found = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    // The two flags stand before the thread because members are initialised in order of
    // declaration: the thread starts running in the constructor and reads them at once.
    std::atomic<bool> stop_{false};
    std::atomic<int> answered_{0};
    std::thread thread_;
};

std::wstring TempPath(const std::wstring& name) {
    wchar_t temp[MAX_PATH] = {};
    EXPECT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // GetTempPathW returns a path that ends in a backslash, so the name is appended without one.
    return std::wstring(temp) + name;
}

// A repeatable pattern with a period of 251 bytes, which does not divide the block sizes used
// here. 4096 is 16 * 251 + 80, so the second block starts at another place in the pattern than the
// first, and swapped or repeated blocks would change the content. Different seeds give different
// files.
std::string Content(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 37 + seed) % 251);
    return bytes;
}

// A file that cannot be opened reads as an empty string, so comparing it with non-empty content
// fails the test instead of throwing.
std::string ReadAll(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test a fresh control with a sink already advised. Tests act as the page through the
// interfaces and as the user through the object's Click methods, then compare the sink's record.
class UploadControl : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(UploadControlObject::Create(IID__PelmoraMFU5, reinterpret_cast<void**>(control.GetAddressOf())),
                  S_OK);
        // A borrowed pointer to the same object for calls the interface does not offer. It adds no
        // reference, so it is valid only as long as something else holds the control.
        object = static_cast<UploadControlObject*>(control.Get());
        ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(control.As(&container), S_OK);
        ASSERT_EQ(container->FindConnectionPoint(DIID___PelmoraMFU5, &point), S_OK);
        ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    }
    void TearDown() override {
        // The sink is destroyed before the control, so it has to leave the list first. A test that
        // has already given up its connection resets the point, and this step is skipped.
        if (point) point->Unadvise(cookie);
    }

    // A file of `size` bytes in the temporary folder; its path.
    std::wstring MakeFile(const std::wstring& name, const std::string& content) {
        const std::wstring path = TempPath(name);
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete when the path is returned. A file left by an earlier run is
        // overwritten.
        std::ofstream(std::filesystem::path(path), std::ios::binary) << content;
        return path;
    }

    // Runs the thread's messages until the run has ended; a run that never ends fails the test
    // through ctest's time limit.
    void RunToEnd() {
        while (object->Running()) {
            ProcessPendingMessages();
            // Wakes on any message or after 20 ms, so the loop neither spins nor misses a run that
            // ended without leaving a message behind.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

    // Declared first so that it is destroyed last: the COM pointers below must be released while
    // the apartment still exists.
    ComApartment apartment;
    ComPtr<_PelmoraMFU5> control;
    UploadControlObject* object = nullptr;
    EventSink sink;
    ComPtr<IConnectionPoint> point;
    DWORD cookie = 0;
};

// Reaches the control through IDispatch by member name, as script on a page does. The client is
// built on a pointer to the control, which matters to tests that count references.
DispatchClient PageOf(const ComPtr<_PelmoraMFU5>& control) {
    ComPtr<IDispatch> dispatch;
    EXPECT_EQ(control.As(&dispatch), S_OK);
    return DispatchClient(dispatch);
}

size_t Occurrences(const std::wstring& text, const std::wstring& piece) {
    size_t count = 0;
    // Continues behind each match, so overlapping matches are not counted. An empty piece would
    // never advance.
    for (size_t at = text.find(piece); at != std::wstring::npos; at = text.find(piece, at + piece.size())) ++count;
    return count;
}

}  // namespace

TEST_F(UploadControl, StartsWithItsDefaults) {
    const UploadControlProperties& properties = object->Properties();
    EXPECT_EQ(properties.sendUrl, L"");
    // 50 KB in bytes: 50 * 1024.
    EXPECT_EQ(properties.blockSize, 51200);
    EXPECT_EQ(properties.allowSizeKb, 100);
    EXPECT_EQ(properties.allowExt, L"jpg|gif|png");
    EXPECT_EQ(properties.fileType, L"image");
    EXPECT_EQ(properties.lang, L"zh-cn");
    EXPECT_EQ(properties.charset, L"utf-8");
    EXPECT_TRUE(properties.multiFile);
    EXPECT_EQ(object->Files().Size(), 0u);
    const ListButtons buttons = object->Buttons();
    EXPECT_FALSE(buttons.upload || buttons.remove || buttons.empty || buttons.up || buttons.down);
    EXPECT_EQ(PageOf(control).GetText(L"Version"), L"" PELMORA_VERSION_TEXT);
}

TEST_F(UploadControl, PropertiesTakeOnlyWhatTheirRulesAccept) {
    const DispatchClient script = PageOf(control);
    struct Case {
        const wchar_t* property;
        const wchar_t* text;
        HRESULT code;
    };
    // Applied in order, each on the state the rows above left.
    const Case cases[] = {
        {L"BlockSize", L"100", S_OK},        {L"BlockSize", L"1.5", S_OK},
        {L"BlockSize", L"abc", S_OK},        {L"BlockSize", L"3000000", DISP_E_OVERFLOW},
        {L"AllowSize", L"2048", S_OK},       {L"AllowSize", L"99999999999", DISP_E_OVERFLOW},
        {L"AllowExt", L" Doc | PDF ", S_OK}, {L"AllowExt", L"*.exe", S_OK},
        {L"FileType", L"Flash", S_OK},       {L"FileType", L"video", S_OK},
        {L"Lang", L"ZH-CN", S_OK},           {L"MultiFile", L"false", S_OK},
        {L"Charset", L"gb2312", S_OK},       {L"SendUrl", L"http://h/u.asp?x=1", S_OK},
    };
    for (const Case& c : cases) EXPECT_EQ(script.Put(c.property, c.text).code, c.code) << c.property << " " << c.text;
    const UploadControlProperties& properties = object->Properties();
    EXPECT_EQ(properties.blockSize, 2048);
    EXPECT_EQ(properties.allowSizeKb, 2048);
    EXPECT_EQ(properties.allowExt, L"doc|pdf");
    EXPECT_EQ(properties.fileType, L"flash");
    EXPECT_EQ(properties.lang, L"en");
    EXPECT_TRUE(properties.multiFile) << "only \"0\" means one file";
    EXPECT_EQ(properties.charset, L"gb2312");
    EXPECT_EQ(properties.sendUrl, L"http://h/u.asp?x=1");
    // The language was set from "ZH-CN", which is compared with case and so became "en"; the
    // captions follow it.
    EXPECT_EQ(std::wstring(object->Texts().uploadCaption), L"Upload");
    EXPECT_EQ(script.Put(L"MultiFile", L"0").code, S_OK);
    EXPECT_FALSE(object->Properties().multiFile);
}

TEST_F(UploadControl, AnswersScriptSafetyAndNamesItsEventInterface) {
    ComPtr<IObjectSafety> safety;
    ASSERT_EQ(control->QueryInterface(IID_IObjectSafety, reinterpret_cast<void**>(safety.GetAddressOf())), S_OK);
    // 7 is a value the call does not return, so reading 2 afterwards proves that the output was
    // written.
    DWORD supported = 0, enabled = 7;
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IPersistPropertyBag, &supported, &enabled), S_OK);
    EXPECT_EQ(supported, 3u);
    EXPECT_EQ(enabled, 2u);
    EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IOleObject, &supported, &enabled), E_NOINTERFACE);
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 1), S_OK);
    // Bit 1 concerns callers and bit 2 data. IDispatch accepts the first alone, and asking for
    // both makes the whole request fail.
    EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 3), E_FAIL);

    ComPtr<IProvideClassInfo2> classInfo;
    ASSERT_EQ(control.As(&classInfo), S_OK);
    GUID events{};
    // This is how a host learns which interface its sink must offer before it looks up the
    // connection point.
    EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &events), S_OK);
    EXPECT_TRUE(events == DIID___PelmoraMFU5);
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(classInfo->GetClassInfo(&info), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    EXPECT_TRUE(attributes->guid == CLSID_PelmoraMFU5);
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    // The attributes belong to the type information and have to be handed back to it, after the
    // last read of them.
    info->ReleaseTypeAttr(attributes);

    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(control.As(&container), S_OK);
    ComPtr<IConnectionPoint> other;
    EXPECT_EQ(container->FindConnectionPoint(IID_IPropertyNotifySink, &other), CONNECT_E_NOCONNECTION);
}

TEST_F(UploadControl, CancelWhileIdleTellsThePageAndASinkCanLeave) {
    object->ClickCancel();
    // The record looks the same for no argument and for one empty argument, so this line does not
    // tell the two apart.
    EXPECT_EQ(sink.events, (std::vector<std::wstring>{L"OnCancel()"}));
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    // The second click proves the sink is gone: the count below stays at 1.
    object->ClickCancel();
    EXPECT_EQ(sink.events.size(), 1u);
    point.Reset();
}

TEST_F(UploadControl, ButtonsWithoutASelectedRowDoNothing) {
    const std::wstring a = MakeFile(L"mfu_sel_a.jpg", "a"), b = MakeFile(L"mfu_sel_b.jpg", "bb");
    // The result is the number of files not taken: the missing one and the one whose extension is
    // outside the default list. The two good files enter in the order given.
    EXPECT_EQ(object->AddFiles({a, b, TempPath(L"mfu_sel_missing.jpg"), MakeFile(L"mfu_sel_c.bmp", "c")}), 2);
    EXPECT_EQ(object->SelectedRow(), 1) << "the first row is selected when rows come";
    // Rows count from 1 and 0 means none, so the three clicks that follow have nothing to act on.
    object->SelectRow(0);
    object->ClickRemove();
    object->ClickUp();
    object->ClickDown();
    ASSERT_EQ(object->Files().Size(), 2u);
    EXPECT_EQ(object->Files().Records()[0].filePath, a);
    object->SelectRow(1);
    // The selection moves with the file: a goes from row 1 to row 2 and stays selected. Remove
    // then takes a, and the selection falls back to row 1, the only one left.
    object->ClickDown();
    EXPECT_EQ(object->SelectedRow(), 2);
    EXPECT_EQ(object->Files().Records()[1].filePath, a);
    object->ClickRemove();
    EXPECT_EQ(object->Files().Size(), 1u);
    EXPECT_EQ(object->SelectedRow(), 1);
    object->ClickEmpty();
    EXPECT_EQ(object->Files().Size(), 0u);
}

TEST_F(UploadControl, TwoControlsKeepTheirOwnLists) {
    ComPtr<_PelmoraMFU5> second;
    ASSERT_EQ(UploadControlObject::Create(IID__PelmoraMFU5, reinterpret_cast<void**>(second.GetAddressOf())), S_OK);
    auto* other = static_cast<UploadControlObject*>(second.Get());
    object->AddFiles({MakeFile(L"mfu_two_a.png", "1")});
    other->AddFiles({MakeFile(L"mfu_two_b.png", "2"), MakeFile(L"mfu_two_c.png", "3")});
    EXPECT_EQ(object->Files().Size(), 1u);
    EXPECT_EQ(other->Files().Size(), 2u);
    // The language is changed on the second control only; the first must still show its Chinese
    // caption, which proves that texts are kept for each object.
    EXPECT_EQ(PageOf(second).Put(L"Lang", L"en").code, S_OK);
    EXPECT_EQ(std::wstring(object->Texts().uploadCaption), L"\u4e0a\u4f20") << "the first control keeps its language";
}

TEST_F(UploadControl, ThreeFilesTravelBlockByBlockAndTheEventsComeInOrder) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    const DispatchClient script = PageOf(control);
    ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=15")).code, S_OK);
    ASSERT_EQ(script.Put(L"BlockSize", L"4").code, S_OK);  // 4 KB
    // Needed because the default list has no "bin"; without it AddFiles would refuse all three
    // files.
    ASSERT_EQ(script.Put(L"AllowExt", L"bin").code, S_OK);
    // With blocks of 4096 bytes, 10000 bytes travel as 4096 + 4096 + 1808. The second file fills
    // one block exactly and must not be followed by an empty one; the third is smaller than a
    // block.
    const std::vector<std::string> contents = {Content(10000, 1), Content(4096, 2), Content(5, 3)};
    std::vector<std::wstring> paths;
    for (size_t i = 0; i < contents.size(); ++i)
        paths.push_back(MakeFile(L"mfu_three_" + std::to_wstring(i) + L".bin", contents[i]));
    ASSERT_EQ(object->AddFiles(paths), 0);
    object->ClickUpload();
    RunToEnd();
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[0], L"OnUpload(begin,)");
    std::wstring list;
    for (size_t i = 0; i < paths.size(); ++i) {
        const UploadFileRecord& record = object->Files().Records()[i];
        EXPECT_EQ(record.uploadStatus, UploadStatus::Ok) << i;
        EXPECT_EQ(ReadAll(server.StorePath(record.savedName)), contents[i]) << i;
        // Builds the expected list from the saved names in the records: path, "::", saved name,
        // with "|" between files. It follows the order in which the files were added.
        list += (i ? L"|" : L"") + paths[i] + L"::" + record.savedName;
    }
    EXPECT_EQ(sink.events[1], L"OnUpload(endall," + list + L")");
    // 3 + 1 + 1 blocks, each file's last one with the end flag.
    const std::wstring log = server.Log();
    EXPECT_EQ(Occurrences(log, L"\"method\": \"POST\""), 5u) << log;
    EXPECT_EQ(Occurrences(log, L"\"stored\": "), 3u) << log;
}

TEST_F(UploadControl, AFailedFileIsOfferedForRetryAndTheAnswersAreYesThenNo) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    // The rule answers 500 twice, which covers the second file's first attempt and the retry after
    // Yes. The file therefore still fails when No ends the run.
    ASSERT_TRUE(server.Control(R"({"rules": [{"rnd": "002", "fail": "500", "count": 2}]})"));
    const DispatchClient script = PageOf(control);
    ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=16")).code, S_OK);
    // The answerer finds boxes by the English title "Notice", so the language has to be set before
    // the run.
    ASSERT_EQ(script.Put(L"Lang", L"en").code, S_OK);
    ASSERT_EQ(
        object->AddFiles({MakeFile(L"mfu_retry_a.gif", Content(50, 4)), MakeFile(L"mfu_retry_b.gif", Content(60, 5)),
                          MakeFile(L"mfu_retry_c.gif", Content(70, 6))}),
        0);
    // Started before the upload, because the thread of this test is the one the box will block.
    // The id passed is this thread's, where the control shows its boxes.
    MessageBoxAnswerer answerer(GetCurrentThreadId(), L"Notice", {IDYES, IDNO});
    object->ClickUpload();
    RunToEnd();
    EXPECT_EQ(answerer.answered(), 2);
    ASSERT_EQ(sink.events.size(), 3u);
    EXPECT_EQ(sink.events[0], L"OnUpload(begin,)");
    EXPECT_EQ(sink.events[1], L"OnUpload(retry,)");
    // Only the start is compared; the rest of the text is left open here. The record below shows
    // which file failed.
    EXPECT_EQ(sink.events[2].rfind(L"OnUpload(endapart,", 0), 0u) << sink.events[2];
    EXPECT_EQ(object->Files().Records()[1].uploadStatus, UploadStatus::ErrorUpload);
}

// The server holds the second block without answering: Cancel acts at once, not when the request
// runs out of time.
TEST_F(UploadControl, CancelDuringARunEndsItAndTheServerDropsThePartialFile) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    ASSERT_TRUE(server.Control(R"({"rules": [{"has": "blockfile", "fail": "silent", "count": 1}]})"));
    const DispatchClient script = PageOf(control);
    ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=17")).code, S_OK);
    ASSERT_EQ(script.Put(L"BlockSize", L"1").code, S_OK);
    // 5000 bytes in blocks of 1024 make five blocks, so the run is far from finished when the
    // second one is held.
    ASSERT_EQ(object->AddFiles({MakeFile(L"mfu_cancel.png", Content(5000, 7))}), 0);
    object->ClickUpload();
    // Waits for the server's log to show the held request, so that Cancel surely meets a block in
    // flight. Messages must be processed meanwhile, or the run would not get from the first block
    // to the second.
    while (server.Log().find(L"\"action\": \"silent\"") == std::wstring::npos) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    object->ClickCancel();
    RunToEnd();
    EXPECT_EQ(sink.events, (std::vector<std::wstring>{L"OnUpload(begin,)", L"OnCancel(upload)"}));
    EXPECT_EQ(object->Files().Records()[0].uploadStatus, UploadStatus::Cancel);
    // The notice does not hold the page: it may reach the server after the event.
    while (server.Log().find(L"\"dropped\": true") == std::wstring::npos) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}

TEST_F(UploadControl, ThePageMayReleaseTheControlDuringARun) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    {
        const DispatchClient script = PageOf(control);
        ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=18")).code, S_OK);
        ASSERT_EQ(script.Put(L"BlockSize", L"1").code, S_OK);
    }
    ASSERT_EQ(object->AddFiles({MakeFile(L"mfu_release.png", Content(20000, 8))}), 0);
    object->ClickUpload();
    // The page lets go while a block is in flight: the run is taken down with the control, and
    // the request's end and the timer's ticks that come later reach nothing.
    point->Unadvise(cookie);
    // The point shares the control's reference count, so keeping it would keep the control. With
    // it empty, TearDown also has nothing to disconnect.
    point.Reset();
    // Compared as a difference, so that other live controls do not disturb the check.
    const long before = UploadControlObject::LiveObjects();
    object = nullptr;
    control.Reset();
    EXPECT_EQ(UploadControlObject::LiveObjects(), before - 1);
    // Until the aborted request has been released, and a while after.
    for (int i = 0; i < 50 || WinHttpBlockTransport::PendingRequests() > 0; ++i) {
        ProcessPendingMessages();
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
    EXPECT_EQ(sink.events, (std::vector<std::wstring>{L"OnUpload(begin,)"}));
}

// A page that removes the control's element in one of its event handlers: the host closes the
// control while the run's own call (Upload's click, a tick) is still on the stack. The process
// goes on, the run stops there and nothing more reaches the page.
TEST_F(UploadControl, ThePageMayCloseTheControlInsideEachOfItsEvents) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    const struct {
        const wchar_t* closingEvent;  // the start of the event's text
        bool firstBlockFails;         // answered 500, so that the retry question comes
        bool cancel;                  // Cancel pressed while the first block is in flight
    } cases[] = {
        {L"OnUpload(begin,", false, false},
        {L"OnUpload(retry,", true, false},
        {L"OnUpload(endall,", false, false},
        {L"OnCancel(upload", false, true},
    };
    for (const auto& closing : cases) {
        const std::wstring closingEvent = closing.closingEvent;
        SCOPED_TRACE(::testing::PrintToString(closingEvent));
        ASSERT_TRUE(server.Reset());
        if (closing.firstBlockFails) {
            ASSERT_TRUE(server.Control(R"({"rules": [{"rnd": "001", "fail": "500", "count": 1}]})"));
        }
        ComPtr<_PelmoraMFU5> closed;
        ASSERT_EQ(UploadControlObject::Create(IID__PelmoraMFU5, reinterpret_cast<void**>(closed.GetAddressOf())), S_OK);
        auto* closedObject = static_cast<UploadControlObject*>(closed.Get());
        EventSink page;
        // Closes the control from within its own call, at the event this row names, and lets other
        // events pass. The test's pointer still holds the object, so closing does not destroy it
        // and its state can be read afterwards.
        page.onEvent = [&closed, &closingEvent](const std::wstring& event) {
            if (event.rfind(closingEvent, 0) != 0) return;
            ComPtr<IOleObject> ole;
            ASSERT_EQ(closed.As(&ole), S_OK);
            EXPECT_EQ(ole->Close(OLECLOSE_NOSAVE), S_OK);
        };
        ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(closed.As(&container), S_OK);
        ComPtr<IConnectionPoint> events;
        ASSERT_EQ(container->FindConnectionPoint(DIID___PelmoraMFU5, &events), S_OK);
        DWORD adviseCookie = 0;
        ASSERT_EQ(events->Advise(&page, &adviseCookie), S_OK);
        {
            const DispatchClient script = PageOf(closed);
            ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=22")).code, S_OK);
            ASSERT_EQ(script.Put(L"Lang", L"en").code, S_OK);
        }
        ASSERT_EQ(closedObject->AddFiles({MakeFile(L"mfu_close_inside.png", Content(300, 10))}), 0);
        // Only the retry row expects a question. Its Yes is what brings the retry event; the other
        // rows get a thread that ends at once.
        MessageBoxAnswerer answerer(GetCurrentThreadId(), L"Notice",
                                    closing.firstBlockFails ? std::vector<int>{IDYES} : std::vector<int>{});
        closedObject->ClickUpload();
        if (closing.cancel) closedObject->ClickCancel();
        while (closedObject->Running()) {
            ProcessPendingMessages();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        // Ticks and request ends that were still due reach nothing.
        for (int i = 0; i < 10; ++i) {
            ProcessPendingMessages();
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        ASSERT_FALSE(page.events.empty());
        // The closing event being the last one recorded proves that nothing followed it.
        EXPECT_EQ(page.events.back().rfind(closingEvent, 0), 0u) << page.events.back();
        closedObject->ClickUpload();  // a closed control starts nothing
        EXPECT_FALSE(closedObject->Running());
        // The begin event comes before the first block is sent, so closing there must leave the
        // server without a single request.
        if (closingEvent == L"OnUpload(begin,") {
            EXPECT_EQ(page.events.size(), 1u);
            EXPECT_EQ(Occurrences(server.Log(), L"\"method\": \"POST\""), 0u) << server.Log();
        }
    }
}

TEST_F(UploadControl, ANameOutsideTheAnsiCodePageTravelsWholeAndNamesItsFile) {
    TestServer server;
    ASSERT_GT(server.port(), 0) << "no test server";
    ASSERT_TRUE(server.Reset());
    {
        const DispatchClient script = PageOf(control);
        ASSERT_EQ(script.Put(L"SendUrl", server.Url(L"/up?id=21")).code, S_OK);
        ASSERT_EQ(script.Put(L"BlockSize", L"1").code, S_OK);
    }
    // Chinese and Greek letters: outside the ANSI code page of the test prefix.
    const std::wstring name = L"mfu_\u4e0a\u4f20_\u03a9.png";
    // 2500 bytes in blocks of 1024 give 1024 + 1024 + 452, the three requests counted at the end.
    const std::string content = Content(2500, 9);
    const std::wstring path = MakeFile(name, content);
    ASSERT_EQ(object->AddFiles({path}), 0);
    // The list shows the name without its folder, while the event below carries the full path.
    EXPECT_EQ(object->Files().Records()[0].displayName, name);
    object->ClickUpload();
    RunToEnd();
    const UploadFileRecord& record = object->Files().Records()[0];
    ASSERT_EQ(record.uploadStatus, UploadStatus::Ok);
    EXPECT_EQ(ReadAll(server.StorePath(record.savedName)), content);
    ASSERT_EQ(sink.events.size(), 2u);
    EXPECT_EQ(sink.events[1], L"OnUpload(endall," + path + L"::" + record.savedName + L")");
    // The path went out whole, in UTF-8, as the form field "originalfile".
    const std::wstring log = server.Log();
    EXPECT_EQ(Occurrences(log, L"\"method\": \"POST\""), 3u) << log;
    // Each block's "originalfile" field ends in the name (the server's log writes letters outside
    // ASCII as JSON escapes).
    EXPECT_EQ(Occurrences(log, L"\\mfu_\\u4e0a\\u4f20_\\u03a9.png\", \"originalfile_hex\""), 3u) << log;
}
