/*
 * Checks that a wait keeps handling the thread's messages, and that a time stamp is exactly 17
 * digits long.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/work_folder.h"
#include "common/win/owners.h"

using namespace pelmora;

namespace {
int g_timerRuns = 0;
void CALLBACK CountTimer(HWND, UINT, UINT_PTR, DWORD) { ++g_timerRuns; }
}  // namespace

TEST(MessagePump, WaitingLetsTimersRun) {
    g_timerRuns = 0;
    {
        // A timer without a window runs its callback only when the thread dispatches messages, so
        // a plain sleep would leave the count at 0.
        const UniqueThreadTimer timer(SetTimer(nullptr, 0, 10, CountTimer));
        ASSERT_TRUE(timer);
        WaitMilliseconds(200);
    }
    EXPECT_GT(g_timerRuns, 0);

    PostThreadMessageW(GetCurrentThreadId(), WM_USER, 0, 0);
    WaitMilliseconds(0);  // still processes messages once
    MSG message;
    // Finding no WM_USER shows that even a wait of 0 took the posted message.
    EXPECT_FALSE(PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE));
}

TEST(WorkFolder, TimeStampHasSeventeenDigits) {
    const std::wstring stamp = GetTimeStamp();
    ASSERT_EQ(stamp.size(), 17u);
    EXPECT_EQ(stamp.find_first_not_of(L"0123456789"), std::wstring::npos);
}
