// The capture timer of the hidden form: one event for one status, and silence before it.
#include <gtest/gtest.h>

#include <string>

#include "hidden_form.h"
#include "message_pump.h"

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

TEST(HiddenForm, DefaultInstanceIsOnePerThreadAndHidden) {
    HiddenForm& first = HiddenForm::Default();
    EXPECT_EQ(&first, &HiddenForm::Default());
    EXPECT_FALSE(IsWindowVisible(first.window()));
    EXPECT_FALSE(first.captureTimerEnabled());
}
