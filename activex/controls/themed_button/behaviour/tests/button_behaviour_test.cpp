/*
 * Drives a ButtonBehaviour through whole input sequences and checks the returned effects, the
 * state and the toggle value after them. Comparing full effect lists also pins their order, while
 * Clicks reduces a list to the number of click events where only that matters. LeftClick replays
 * the four calls of a mouse click in the order the class expects, with HostClick last. Each test
 * starts from a new object, but calls within a test build on the state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "activex/controls/themed_button/behaviour/button_behaviour.h"

using namespace pelmora;
using E = ButtonEffect;

namespace {

int32_t Clicks(const ButtonEffects& effects) {
    return static_cast<int32_t>(std::count(effects.begin(), effects.end(), E::kRaiseClick));
}

// A left click with the pointer inside: move in, press, release, the host's click notification.
// Returns the number of Click events raised.
int32_t LeftClick(ButtonBehaviour& b, bool releaseInside = true) {
    // On a second click without a leave in between this move returns nothing, as the pointer
    // already counts as inside.
    int32_t clicks = Clicks(b.PointerMoved());
    clicks += Clicks(b.MouseDown(PointerButton::kLeft));
    clicks += Clicks(b.MouseUp(PointerButton::kLeft, releaseInside));
    clicks += Clicks(b.HostClick());
    return clicks;
}

}  // namespace

TEST(ButtonBehaviour, PushButtonClick) {
    ButtonBehaviour b;
    EXPECT_EQ(b.PointerMoved(),
              (ButtonEffects{E::kTrackMouseLeave, E::kRepaint, E::kRaiseMouseEnter, E::kShowTooltip}));
    EXPECT_EQ(b.State(), 2);
    EXPECT_TRUE(b.PointerMoved().empty()) << "one enter per stay";
    EXPECT_EQ(b.MouseDown(PointerButton::kLeft), ButtonEffects{E::kRepaint});
    EXPECT_EQ(b.State(), 3);
    // The click comes from the release; the host's notification below adds only a repaint, so one
    // press gives one click.
    EXPECT_EQ(b.MouseUp(PointerButton::kLeft, true), (ButtonEffects{E::kTrackMouseLeave, E::kRaiseClick, E::kRepaint}));
    EXPECT_EQ(b.State(), 2);
    EXPECT_EQ(b.HostClick(), ButtonEffects{E::kRepaint});
    EXPECT_EQ(b.State(), 2);
    EXPECT_EQ(b.PointerLeft(), (ButtonEffects{E::kHideTooltip, E::kRepaint, E::kRaiseMouseLeave}));
    EXPECT_EQ(b.State(), 1);
}

TEST(ButtonBehaviour, ClickOnlyOnAReleaseInside) {
    ButtonBehaviour b;
    EXPECT_EQ(LeftClick(b, false), 0);
    ButtonBehaviour never;  // the pointer never entered (no tracking report)
    // Without a PointerMoved first, mouseInside_ is still false, and that alone blocks the click
    // although the release is reported inside.
    never.MouseDown(PointerButton::kLeft);
    EXPECT_EQ(Clicks(never.MouseUp(PointerButton::kLeft, true)), 0);
}

TEST(ButtonBehaviour, DoubleClickClicksTwice) {
    ButtonBehaviour b;
    int32_t clicks = LeftClick(b);
    // Accepted only because the first click left the left button recorded; it then acts as a
    // second press, hence state 3.
    clicks += Clicks(b.DoubleClick());
    EXPECT_EQ(b.State(), 3);
    clicks += Clicks(b.MouseUp(PointerButton::kLeft, true));
    clicks += Clicks(b.HostClick());
    EXPECT_EQ(clicks, 2);
}

TEST(ButtonBehaviour, ToggleButtonByMouse) {
    ButtonBehaviour b;
    b.SetToggle(true);
    // MouseUp takes the stay-pressed branch while the value is off, and the HostClick inside
    // LeftClick then turns the value on.
    EXPECT_EQ(LeftClick(b), 0) << "switched on by the mouse: no Click";
    EXPECT_TRUE(b.Value());
    // The value is now on, so MouseUp takes the ordinary branch and raises the click before
    // HostClick turns the value off.
    EXPECT_EQ(LeftClick(b), 1) << "switched off: Click on the release";
    EXPECT_FALSE(b.Value());
}

TEST(ButtonBehaviour, SpaceAndAccessKeyClickBothWays) {
    ButtonBehaviour b;
    b.SetToggle(true);
    EXPECT_EQ(b.KeyDown(kKeySpace), ButtonEffects{E::kRepaint});
    EXPECT_EQ(b.State(), 3);
    // The first repaint comes from ClickActions and the second from KeyUp itself, with the click
    // between them.
    EXPECT_EQ(b.KeyUp(kKeySpace), (ButtonEffects{E::kRepaint, E::kRaiseClick, E::kRepaint}));
    EXPECT_TRUE(b.Value());
    EXPECT_EQ(b.State(), 1);
    EXPECT_EQ(Clicks(b.AccessKey()), 1);
    EXPECT_FALSE(b.Value());
    EXPECT_EQ(b.State(), 1);
}

TEST(ButtonBehaviour, RightReleaseOnlyRemembersTheButton) {
    ButtonBehaviour b;
    b.PointerMoved();
    EXPECT_TRUE(b.MouseDown(PointerButton::kRight).empty());
    EXPECT_TRUE(b.MouseUp(PointerButton::kRight, true).empty());
    // Still hot from the move: neither the right press nor the right release touches the state.
    EXPECT_EQ(b.State(), 2);
    EXPECT_EQ(b.LastMouseButton(), 2);
    EXPECT_TRUE(b.HostClick().empty()) << "click actions wait for a left release, Space or the access key";
    EXPECT_TRUE(b.DoubleClick().empty());
}

TEST(ButtonBehaviour, DisabledIgnoresTheMouse) {
    ButtonBehaviour b;
    b.SetEnabled(false);
    // Entering is not blocked by the disabled setting, so the pointer is inside and the empty
    // results below come from the enabled check.
    b.PointerMoved();
    EXPECT_TRUE(b.MouseDown(PointerButton::kLeft).empty());
    EXPECT_TRUE(b.MouseUp(PointerButton::kLeft, true).empty());
    // MouseUp returns before it records the button, so the field keeps its initial 0.
    EXPECT_EQ(b.LastMouseButton(), 0);
}

TEST(ButtonBehaviour, KeysMoveTheFocusAndTabLeaves) {
    ButtonBehaviour b;
    b.PointerMoved();
    const struct {
        int32_t key;
        ButtonEffects effects;
    } cases[] = {
        {kKeyRight, {E::kFocusNext}},  {kKeyDown, {E::kFocusNext}},      {kKeyLeft, {E::kFocusPrevious}},
        {kKeyUp, {E::kFocusPrevious}}, {kKeyTab, {E::kRaiseMouseLeave}}, {65, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(b.KeyDown(c.key), c.effects) << c.key;
    EXPECT_TRUE(b.MouseInside()) << "Tab raises MouseLeave but the pointer is still inside";
    // Empty because the flag survived Tab; a cleared flag would have produced a second enter.
    EXPECT_TRUE(b.PointerMoved().empty());
}

TEST(ButtonBehaviour, WithoutTrackingNoHotLookAndNoMouseClick) {
    ButtonBehaviour b;
    b.SetTrackingAvailable(false);
    EXPECT_TRUE(b.PointerMoved().empty());
    EXPECT_EQ(LeftClick(b), 0);
    // Space does not depend on mouseInside_, so the keyboard still clicks where the mouse cannot.
    EXPECT_EQ(Clicks(b.KeyUp(kKeySpace)), 1);
}

TEST(ButtonBehaviour, Focus) {
    ButtonBehaviour b;
    EXPECT_EQ(b.FocusChanged(true), ButtonEffects{E::kRepaint});
    EXPECT_TRUE(b.HasFocus());
    b.FocusChanged(false);
    EXPECT_FALSE(b.HasFocus());
}
