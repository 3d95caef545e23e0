// The subclassing engine on windows of the test's own: refusals and their log entries, the
// callback's phases and flags, and the deferred release, seen from the window's procedure (who is
// called, in which order, with which answer) and from the system (the window's procedure after the
// release, the module locks that live stubs hold).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "activex/controls/subclass_engine_win/subclass_engine.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "tests/support/test_window.h"

using namespace pelmora;

namespace {

constexpr UINT kFirst = WM_APP + 1;
constexpr UINT kSecond = WM_APP + 2;
constexpr UINT kSendsSecond = WM_APP + 3;  // the window sends kSecond to itself while handling it
constexpr UINT kDestroysItself = WM_APP + 4;

std::vector<std::string> g_trail;
bool g_hookedDuringOuterCall = false;

std::string Name(UINT message) {
    char text[16];
    std::snprintf(text, sizeof text, "%X", message);
    return text;
}

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message < WM_APP) return DefWindowProcW(window, message, wparam, lparam);
    g_trail.push_back("window " + Name(message));
    if (message == kSendsSecond) {
        SendMessageW(window, kSecond, 0, 0);
        g_hookedDuringOuterCall = GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(TargetProc);
    }
    if (message == kDestroysItself) DestroyWindow(window);
    return 1000 + (message - WM_APP);  // each message's own answer
}

// A subclass put on the window before the engine's, as a tooltip's tool (TTF_SUBCLASS) puts one:
// it adds 1000 to the answer of what lies below it.
LRESULT CALLBACK LowerSubclass(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    if (message < WM_APP) return DefSubclassProc(window, message, wparam, lparam);
    g_trail.push_back("lower " + Name(message));
    return DefSubclassProc(window, message, wparam, lparam) + 1000;
}

class SubclassEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        window =
            test::MakeTestWindow(L"PelmoraSubclassEngineTarget", TargetProc, 0, WS_OVERLAPPED, L"", {0, 0, 50, 50});
        ASSERT_TRUE(window);
        g_trail.clear();
        g_hookedDuringOuterCall = false;
        ASSERT_EQ(ModuleLocks(), 0);
    }

    // The callback: records its call, then does what the test asked of it.
    static void Record(void* owner, bool before, bool& handled, LRESULT& result, HWND target, UINT message,
                       WPARAM wparam, LPARAM lparam, LONG_PTR& userParam) {
        auto& test = *static_cast<SubclassEngineTest*>(owner);
        g_trail.push_back(std::string(before ? "before " : "after ") + Name(message) + " " + std::to_string(result) +
                          " " + std::to_string(userParam));
        ++userParam;
        if (before && test.askPreviousAt.count(message))
            g_trail.push_back("previous " + std::to_string(test.engine.CallPrevProc(target, message, wparam, lparam)));
        if (before && test.handle.count(message)) {
            handled = true;
            result = 77;
        }
        if (!before && test.changeAfter.count(message)) result = -5;
        if (test.unsubclassAt.count(message)) test.engine.UnSubclass(target);
        if (test.destroyAt.count(message)) DestroyWindow(target);
    }

    bool Hooked() const {
        return GetWindowLongPtrW(window.get(), GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(TargetProc);
    }

    LRESULT Send(UINT message) { return SendMessageW(window.get(), message, 0, 0); }

    UniqueWindow window;
    std::vector<std::wstring> log;
    SubclassEngine engine{L"ucTest", this, [this](const std::wstring& entry) { log.push_back(entry); }};
    std::set<UINT> askPreviousAt;  // call CallPrevProc with these before the window's procedure
    std::set<UINT> handle;         // set the handled flag before these
    std::set<UINT> changeAfter;    // change the result after these
    std::set<UINT> unsubclassAt;   // unsubclass the window from inside the callback for these
    std::set<UINT> destroyAt;      // destroy the window from inside the callback after these
};

}  // namespace

TEST_F(SubclassEngineTest, SubclassingTwiceIsRefusedAndTheFirstStubStays) {
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    EXPECT_FALSE(engine.Subclass(window.get(), 0, Record));
    ASSERT_EQ(log, std::vector<std::wstring>{L"ucTest.sc_Subclass: Window handle is already subclassed"});
    EXPECT_EQ(ModuleLocks(), 1) << "one stub";
    engine.WatchMsg(window.get(), kFirst, kAfterPhase);
    EXPECT_EQ(Send(kFirst), 1001);
    EXPECT_EQ(g_trail, (std::vector<std::string>{"window 8001", "after 8001 1001 0"}));
}

TEST_F(SubclassEngineTest, RefusalsAreLoggedWithTheirReasons) {
    // Before the first subclass there is no window table.
    engine.UnSubclass(window.get());
    engine.WatchMsg(window.get(), kFirst, kBothPhases);
    EXPECT_EQ(engine.UserParam(window.get()), 0);

    UniqueWindow gone(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 5, 5, nullptr, nullptr, ThisModule(), nullptr));
    const HWND goneHandle = gone.get();
    gone.reset();
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
    ASSERT_NE(desktopProcess, GetCurrentProcessId()) << "the desktop window is the system's";
    EXPECT_FALSE(engine.Subclass(goneHandle, 0, Record));
    EXPECT_FALSE(engine.Subclass(nullptr, 0, Record));
    EXPECT_FALSE(engine.Subclass(GetDesktopWindow(), 0, Record));
    EXPECT_FALSE(engine.Subclass(window.get(), 0, nullptr));
    EXPECT_FALSE(engine.IsSubclassed(window.get()));

    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    UniqueWindow other(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 5, 5, nullptr, nullptr, ThisModule(), nullptr));
    engine.UnSubclass(other.get());
    engine.UnwatchMsg(window.get(), 0x200, kAfterPhase);
    for (uint32_t m = 0x401; m <= 0x400 + kMsgEntries + 1; ++m) engine.WatchMsg(window.get(), m, kBeforePhase);

    const std::vector<std::wstring> expected = {
        L"ucTest.sc_UnSubclass: Window handle isn't subclassed",
        L"ucTest.zMap_hWnd: Subclassing hasn't been started",
        L"ucTest.zMap_hWnd: Subclassing hasn't been started",
        L"ucTest.sc_Subclass: Invalid window handle",
        L"ucTest.sc_Subclass: Invalid window handle",
        L"ucTest.sc_Subclass: Window handle belongs to another process",
        L"ucTest.sc_Subclass: Callback method not found",
        L"ucTest.zMap_hWnd: Window handle isn't subclassed",
        L"ucTest.zDelMsg: Message &H200 not found in table",
        L"ucTest.zAddMsg: Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES "
        L"instead of specific message values",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(ModuleLocks(), 1) << "only the accepted window has a stub";
}

TEST_F(SubclassEngineTest, TheCallbackRunsInThePhasesThatWatchTheMessage) {
    struct Case {
        const char* name;
        uint32_t watched;
        int phases;
        std::vector<std::string> trail;  // after sending kFirst, then kSecond
    } const cases[] = {
        {"before", kFirst, kBeforePhase, {"before 8001 0 0", "window 8001", "window 8002"}},
        {"after, with the window's answer", kFirst, kAfterPhase, {"window 8001", "after 8001 1001 0", "window 8002"}},
        {"both: twice", kFirst, kBothPhases, {"before 8001 0 0", "window 8001", "after 8001 1001 1", "window 8002"}},
        {"every message before",
         kAllMessages,
         kBeforePhase,
         {"before 8001 0 0", "window 8001", "before 8002 0 1", "window 8002"}},
        {"nothing", kFirst, 0, {"window 8001", "window 8002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_trail.clear();
        ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
        engine.WatchMsg(window.get(), c.watched, c.phases);
        EXPECT_EQ(Send(kFirst), 1001);
        EXPECT_EQ(Send(kSecond), 1002);
        EXPECT_EQ(g_trail, c.trail);
        engine.UnSubclass(window.get());
        Send(WM_NULL);  // the stub goes with this message
        EXPECT_FALSE(Hooked());
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(SubclassEngineTest, AHandledMessageStopsInTheBeforePhase) {
    handle = {kFirst};
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kFirst, kBothPhases);
    engine.WatchMsg(window.get(), kSecond, kBothPhases);
    EXPECT_EQ(Send(kFirst), 77) << "the callback's result";
    EXPECT_EQ(Send(kSecond), 1002);
    EXPECT_EQ(g_trail,
              (std::vector<std::string>{"before 8001 0 0", "before 8002 0 1", "window 8002", "after 8002 1002 2"}));
}

TEST_F(SubclassEngineTest, TheCallbackMayChangeTheResultAndTheUserParameter) {
    changeAfter = {kFirst};
    ASSERT_TRUE(engine.Subclass(window.get(), 40, Record));
    engine.WatchMsg(window.get(), kFirst, kAfterPhase);
    EXPECT_EQ(Send(kFirst), -5);
    EXPECT_EQ(engine.UserParam(window.get()), 41);
    engine.SetUserParam(window.get(), 7);
    Send(kFirst);
    EXPECT_EQ(g_trail,
              (std::vector<std::string>{"window 8001", "after 8001 1001 40", "window 8001", "after 8001 1001 7"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(SubclassEngineTest, AMessageNoLongerWatchedSkipsTheCallback) {
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kFirst, kBothPhases);
    engine.UnwatchMsg(window.get(), kFirst, kBeforePhase);
    Send(kFirst);
    EXPECT_EQ(g_trail, (std::vector<std::string>{"window 8001", "after 8001 1001 0"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(SubclassEngineTest, AfterUnSubclassTheNextMessageIsPassedOnThenTheHookIsGone) {
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kFirst, kBothPhases);
    engine.UnSubclass(window.get());
    EXPECT_FALSE(engine.IsSubclassed(window.get()));
    EXPECT_TRUE(Hooked()) << "the stub stays until the next message";
    EXPECT_EQ(ModuleLocks(), 1);

    EXPECT_EQ(Send(kFirst), 1001) << "passed on, with the window's answer";
    EXPECT_EQ(g_trail, std::vector<std::string>{"window 8001"}) << "no callback once unsubclassed";
    EXPECT_FALSE(Hooked());
    EXPECT_EQ(ModuleLocks(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SubclassEngineTest, UnSubclassInsideACallbackReleasesOnlyAfterTheOutermostCall) {
    // The window handles kSendsSecond by sending itself kSecond, whose callback unsubclasses it.
    unsubclassAt = {kSecond};
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kSendsSecond, kBothPhases);
    engine.WatchMsg(window.get(), kSecond, kBothPhases);

    EXPECT_EQ(Send(kSendsSecond), 1003);
    EXPECT_TRUE(g_hookedDuringOuterCall) << "released under the outer call";
    EXPECT_EQ(g_trail, (std::vector<std::string>{"before 8003 0 0", "window 8003", "before 8002 0 1", "window 8002"}))
        << "no after phase once unsubclassed";
    EXPECT_FALSE(Hooked());
    EXPECT_EQ(ModuleLocks(), 0);

    // From inside the after phase of the outermost call: the stub goes with the next message.
    g_trail.clear();
    unsubclassAt = {kFirst};
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kFirst, kAfterPhase);
    EXPECT_EQ(Send(kFirst), 1001);
    EXPECT_TRUE(Hooked());
    EXPECT_EQ(Send(kSecond), 1002);
    EXPECT_FALSE(Hooked());
    EXPECT_EQ(g_trail, (std::vector<std::string>{"window 8001", "after 8001 1001 0", "window 8002"}));
    EXPECT_TRUE(log.empty());
}

TEST_F(SubclassEngineTest, UnSubclassAllForgetsEveryWindowAndTheTable) {
    UniqueWindow second(CreateWindowExW(0, L"PelmoraSubclassEngineTarget", L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr,
                                        nullptr, ThisModule(), nullptr));
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    ASSERT_TRUE(engine.Subclass(second.get(), 0, Record));
    engine.WatchMsg(second.get(), kFirst, kBothPhases);
    engine.UnSubclassAll();
    EXPECT_FALSE(engine.IsSubclassed(window.get()));
    EXPECT_FALSE(engine.IsSubclassed(second.get()));
    EXPECT_EQ(SendMessageW(second.get(), kFirst, 0, 0), 1001);
    EXPECT_EQ(g_trail, std::vector<std::string>{"window 8001"});
    EXPECT_EQ(ModuleLocks(), 1) << "the first window's stub waits for its next message";
    engine.WatchMsg(window.get(), kFirst, kAfterPhase);
    EXPECT_EQ(log, std::vector<std::wstring>{L"ucTest.zMap_hWnd: Subclassing hasn't been started"});
}

TEST_F(SubclassEngineTest, ADestroyedWindowTakesItsStubWithIt) {
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kAllMessages, kBothPhases);
    window.reset();
    EXPECT_EQ(ModuleLocks(), 0);
    EXPECT_FALSE(engine.IsSubclassed(window.get()));
    EXPECT_TRUE(log.empty());
}

TEST_F(SubclassEngineTest, AWindowDestroyedFromInsideTheCallbackTakesItsStubWhenTheCallEnds) {
    destroyAt = {kFirst};
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kFirst, kAfterPhase);
    EXPECT_EQ(Send(kFirst), 1001);
    EXPECT_FALSE(IsWindow(window.get()));
    window.release();
    EXPECT_EQ(ModuleLocks(), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SubclassEngineTest, CallPrevProcAsksTheWindowWithoutTheCallback) {
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kAllMessages, kBothPhases);
    EXPECT_EQ(engine.CallPrevProc(window.get(), kSecond, 0, 0), 1002);
    EXPECT_EQ(g_trail, std::vector<std::string>{"window 8002"});
    UniqueWindow other(CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 5, 5, nullptr, nullptr, ThisModule(), nullptr));
    EXPECT_EQ(engine.CallPrevProc(other.get(), kSecond, 0, 0), 0);
    EXPECT_EQ(log, std::vector<std::wstring>{L"ucTest.zMap_hWnd: Window handle isn't subclassed"});
}

TEST_F(SubclassEngineTest, CallPrevProcGoesThroughTheSubclassBelowTheEngines) {
    ASSERT_TRUE(SetWindowSubclass(window.get(), LowerSubclass, 1, 0));
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    EXPECT_EQ(Send(kFirst), 2001) << "a message sent goes through the lower subclass";

    // Outside a message: the lower subclass answers, as for a message sent.
    g_trail.clear();
    EXPECT_EQ(engine.CallPrevProc(window.get(), kFirst, 0, 0), 2001);
    EXPECT_EQ(g_trail, (std::vector<std::string>{"lower 8001", "window 8001"}));

    // Inside the before phase: the call and then the message itself both go through it.
    g_trail.clear();
    askPreviousAt = {kFirst};
    engine.WatchMsg(window.get(), kFirst, kBothPhases);
    EXPECT_EQ(Send(kFirst), 2001);
    EXPECT_EQ(g_trail, (std::vector<std::string>{"before 8001 0 0", "lower 8001", "window 8001", "previous 2001",
                                                 "lower 8001", "window 8001", "after 8001 2001 1"}));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(RemoveWindowSubclass(window.get(), LowerSubclass, 1));
}

TEST_F(SubclassEngineTest, AWindowDestroyedUnderCallPrevProcTakesItsStubWhenTheCallReturns) {
    ASSERT_TRUE(engine.Subclass(window.get(), 0, Record));
    engine.WatchMsg(window.get(), kAllMessages, kBothPhases);
    EXPECT_EQ(engine.CallPrevProc(window.get(), kDestroysItself, 0, 0), 1004);
    const HWND gone = window.release();
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_FALSE(engine.IsSubclassed(gone));
    EXPECT_EQ(ModuleLocks(), 0);
    EXPECT_TRUE(log.empty());
}
