// The upload control's wait: it lasts at least as long as asked, on the tick count, and handles
// the window messages posted before it and while it waits; a wait of nothing handles nothing.
#include "activex/upload_control/control_win/wait_seconds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <vector>

#include "tests/support/test_window.h"

using namespace pelmora;

namespace {

constexpr UINT kFirst = WM_APP;
constexpr UINT kSecond = WM_APP + 1;

std::vector<UINT> g_handled;

// Records the test's messages; the first one posts the second, which thus arrives during the wait.
LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kFirst || message == kSecond) {
        g_handled.push_back(message);
        // A failed post shows as the second message missing from the record.
        if (message == kFirst) PostMessageW(window, kSecond, 0, 0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

class WaitSecondsTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_handled.clear();
        ASSERT_TRUE(window_);
    }

    const UniqueWindow window_ =
        test::MakeTestWindow(L"PelmoraWaitSecondsTest", RecordingProcedure, 0, 0, L"", RECT{0, 0, 10, 10});
};

}  // namespace

TEST_F(WaitSecondsTest, LastsAtLeastAsAskedAndHandlesMessagesPostedBeforeAndDuring) {
    for (const double seconds : {0.05, 0.5, 1.25}) {
        SCOPED_TRACE(seconds);
        g_handled.clear();
        ASSERT_TRUE(PostMessageW(window_.get(), kFirst, 0, 0));
        const ULONGLONG start = GetTickCount64();
        WaitSeconds(seconds);
        EXPECT_GE(GetTickCount64() - start, static_cast<ULONGLONG>(std::lround(seconds * 1000)));
        EXPECT_EQ(g_handled, (std::vector<UINT>{kFirst, kSecond}));
    }
}

TEST_F(WaitSecondsTest, AWaitOfNothingHandlesNothing) {
    for (const double seconds : {0.0, -1.0, std::nan("")}) {
        SCOPED_TRACE(seconds);
        ASSERT_TRUE(PostMessageW(window_.get(), kFirst, 0, 0));
        WaitSeconds(seconds);
        EXPECT_TRUE(g_handled.empty());
        MSG message;
        EXPECT_TRUE(PeekMessageW(&message, window_.get(), kFirst, kFirst, PM_REMOVE));  // still queued
    }
}
