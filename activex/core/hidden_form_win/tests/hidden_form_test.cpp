// The capture timer of the hidden form: one event for one status, and silence before it; the form
// holds the library while it lives.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "activex/core/general_win/message_pump.h"
#include "activex/core/general_win/thread_state.h"
#include "activex/core/hidden_form_win/hidden_form.h"
#include "common/win/module.h"

using namespace pelmora;

TEST(HiddenForm, CaptureTimerRaisesOneEventOnceAStatusArrives) {
    HiddenForm form;
    std::wstring status;
    int events = 0;
    form.SetCaptureStatusSource([&] { return status; });
    form.SetCaptureReturnHandler([&] { ++events; });
    form.EnableCaptureTimer(true);

    WaitMilliseconds(350);  // several ticks with no status
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(form.captureTimerEnabled());

    status = L"ok";
    for (int i = 0; i < 100 && events == 0; ++i) WaitMilliseconds(20);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(form.captureTimerEnabled());
    WaitMilliseconds(350);  // no later tick follows
    EXPECT_EQ(events, 1);
}

// The handlers run from the timer's window message: a failure in one is recorded in the shared
// error text and never unwinds into the message loop.
TEST(HiddenForm, AFailingCaptureHandlerIsRecordedNotThrown) {
    HiddenForm form;
    int events = 0;
    form.SetCaptureStatusSource([] { return std::wstring(L"ok"); });
    form.SetCaptureReturnHandler([&] {
        ++events;
        throw std::runtime_error("capture result failed");
    });
    CurrentThreadState().errorText.clear();
    form.EnableCaptureTimer(true);
    for (int i = 0; i < 100 && events == 0; ++i) WaitMilliseconds(20);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(CurrentThreadState().errorText, L"capture result failed");
    EXPECT_FALSE(form.captureTimerEnabled());
    CurrentThreadState().errorText.clear();
}

TEST(HiddenForm, DefaultInstanceIsOnePerThreadAndHidden) {
    HiddenForm& first = HiddenForm::Default();
    EXPECT_EQ(&first, &HiddenForm::Default());
    EXPECT_FALSE(IsWindowVisible(first.window()));
    EXPECT_FALSE(first.captureTimerEnabled());
}

// Its window and timer run the library's code: each form holds the module while it lives (a
// thread's default form for as long as the thread keeps it).
TEST(HiddenForm, HoldsTheModuleWhileItLives) {
    const long before = ModuleLocks();
    {
        HiddenForm form;
        form.EnableCaptureTimer(true);
        EXPECT_EQ(ModuleLocks(), before + 1);
    }
    EXPECT_EQ(ModuleLocks(), before);
    HiddenForm::Default();
    EXPECT_GE(ModuleLocks(), 1);
}
