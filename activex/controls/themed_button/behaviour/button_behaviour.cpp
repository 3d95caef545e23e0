/*
 * Turns each input into a new state and an ordered list of effects, which the caller carries out
 * after the call returns. A mouse click takes two calls: MouseUp records the button, then
 * HostClick runs ClickActions, which acts only if the recorded button was the left one. Space and
 * the access key record the left button themselves and run ClickActions at once.
 */
#include "activex/controls/themed_button/behaviour/button_behaviour.h"

namespace pelmora {

namespace {
constexpr int32_t kNormal = 1;
constexpr int32_t kHot = 2;
constexpr int32_t kPressed = 3;
}  // namespace

ButtonEffects ButtonBehaviour::MouseDown(PointerButton button) {
    if (!enabled_ || button != PointerButton::kLeft) return {};
    state_ = kPressed;
    return {ButtonEffect::kRepaint};
}

ButtonEffects ButtonBehaviour::MouseUp(PointerButton button, bool insideWindow) {
    if (!enabled_) return {};
    ButtonEffects effects;
    // Recorded before the left-button test, so after a right release both HostClick and
    // DoubleClick do nothing.
    lastMouseButton_ = static_cast<int32_t>(button);
    if (button != PointerButton::kLeft) return effects;
    if (toggle_ && !value_) {
        // A toggle being switched on stays pressed; the host's click notification sets its value.
        state_ = kPressed;
    } else {
        state_ = kHot;
        if (trackingAvailable_) effects.push_back(ButtonEffect::kTrackMouseLeave);
        // Until PointerMoved has set mouseInside_, a release raises no click even when its point
        // lies inside the window.
        if (mouseInside_ && insideWindow) effects.push_back(ButtonEffect::kRaiseClick);
    }
    effects.push_back(ButtonEffect::kRepaint);
    return effects;
}

void ButtonBehaviour::ClickActions(ButtonEffects& effects) {
    if (lastMouseButton_ != static_cast<int32_t>(PointerButton::kLeft)) return;
    // For a toggle that was off, MouseUp left the value alone, so this flip is what switches it
    // on.
    if (toggle_) value_ = !value_;
    state_ = kHot;
    effects.push_back(ButtonEffect::kRepaint);
}

ButtonEffects ButtonBehaviour::HostClick() {
    ButtonEffects effects;
    ClickActions(effects);
    return effects;
}

// The second press of a double click: the release that follows completes a second click.
ButtonEffects ButtonBehaviour::DoubleClick() {
    if (lastMouseButton_ != static_cast<int32_t>(PointerButton::kLeft)) return {};
    return MouseDown(PointerButton::kLeft);
}

ButtonEffects ButtonBehaviour::KeyDown(int32_t key) {
    switch (key) {
        case kKeySpace:
            state_ = kPressed;
            return {ButtonEffect::kRepaint};
        case kKeyRight:
        case kKeyDown:
            return {ButtonEffect::kFocusNext};
        case kKeyLeft:
        case kKeyUp:
            return {ButtonEffect::kFocusPrevious};
        case kKeyTab:
            // Only the event is raised: mouseInside_ stays set, so further moves inside raise no
            // second enter.
            return {ButtonEffect::kRaiseMouseLeave};
        default:
            return {};
    }
}

ButtonEffects ButtonBehaviour::KeyUp(int32_t key) {
    if (key != kKeySpace) return {};
    ButtonEffects effects;
    lastMouseButton_ = static_cast<int32_t>(PointerButton::kLeft);
    ClickActions(effects);
    effects.push_back(ButtonEffect::kRaiseClick);
    // Replaces the hot state from ClickActions before the caller sees the effects, so both
    // repaints in the list draw from normal.
    state_ = kNormal;
    effects.push_back(ButtonEffect::kRepaint);
    return effects;
}

ButtonEffects ButtonBehaviour::AccessKey() {
    ButtonEffects effects;
    lastMouseButton_ = static_cast<int32_t>(PointerButton::kLeft);
    ClickActions(effects);
    state_ = kNormal;
    effects.push_back(ButtonEffect::kRaiseClick);
    return effects;
}

ButtonEffects ButtonBehaviour::PointerMoved() {
    // Repeated moves return nothing until PointerLeft clears the flag, which keeps it to one enter
    // per stay.
    if (!trackingAvailable_ || mouseInside_) return {};
    mouseInside_ = true;
    state_ = kHot;
    return {ButtonEffect::kTrackMouseLeave, ButtonEffect::kRepaint, ButtonEffect::kRaiseMouseEnter,
            ButtonEffect::kShowTooltip};
}

ButtonEffects ButtonBehaviour::PointerLeft() {
    if (!trackingAvailable_) return {};
    mouseInside_ = false;
    state_ = kNormal;
    return {ButtonEffect::kHideTooltip, ButtonEffect::kRepaint, ButtonEffect::kRaiseMouseLeave};
}

ButtonEffects ButtonBehaviour::FocusChanged(bool hasFocus) {
    hasFocus_ = hasFocus;
    return {ButtonEffect::kRepaint};
}

}  // namespace pelmora
