#pragma once
// How the themed button answers the pointer, the keyboard, the focus and its host: its state
// (normal, hot, pressed, disabled), its toggle value and the events it raises. The window layer
// feeds the inputs and carries out the effects, in the order given.
#include <cstdint>
#include <vector>

namespace pelmora {

// The mouse buttons with the values the control keeps in its last-button field.
enum class PointerButton : int32_t { kLeft = 1, kRight = 2, kMiddle = 4 };

enum class ButtonEffect {
    kRepaint,
    kRaiseClick,
    kRaiseMouseEnter,
    kRaiseMouseLeave,
    kTrackMouseLeave,  // ask the system to report the pointer leaving the window
    kShowTooltip,
    kHideTooltip,
    kFocusNext,      // Right or Down: the host's next control takes the focus
    kFocusPrevious,  // Left or Up: the previous one
};

using ButtonEffects = std::vector<ButtonEffect>;

constexpr int32_t kKeyTab = 9;
constexpr int32_t kKeySpace = 32;
constexpr int32_t kKeyLeft = 37;
constexpr int32_t kKeyUp = 38;
constexpr int32_t kKeyRight = 39;
constexpr int32_t kKeyDown = 40;

class ButtonBehaviour {
public:
    // The fields the repaint reads; the overrides of the repaint write `state` back through
    // SetState.
    int32_t State() const { return state_; }
    void SetState(int32_t state) { state_ = state; }
    bool HasFocus() const { return hasFocus_; }
    bool MouseInside() const { return mouseInside_; }
    bool Value() const { return value_; }
    int32_t LastMouseButton() const { return lastMouseButton_; }

    // Properties the host sets.
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    void SetToggle(bool toggle) { toggle_ = toggle; }
    void SetValue(bool value) { value_ = value; }
    // Without pointer-leave tracking the window is not watched: no hot look, no enter or leave.
    void SetTrackingAvailable(bool available) { trackingAvailable_ = available; }

    ButtonEffects MouseDown(PointerButton button);
    // `insideWindow`: the release point lies in the button's window. A click is raised only for a
    // release inside, so pressing, moving off the button (with the mouse captured) and releasing
    // there does not click.
    ButtonEffects MouseUp(PointerButton button, bool insideWindow);
    // The host's click notification that follows the release of a left click.
    ButtonEffects HostClick();
    ButtonEffects DoubleClick();
    ButtonEffects KeyDown(int32_t key);
    ButtonEffects KeyUp(int32_t key);
    ButtonEffects AccessKey();
    ButtonEffects PointerMoved();
    ButtonEffects PointerLeft();
    ButtonEffects FocusChanged(bool hasFocus);

private:
    void ClickActions(ButtonEffects& effects);

    int32_t state_ = 1;
    bool hasFocus_ = false;
    bool mouseInside_ = false;
    bool enabled_ = true;
    bool toggle_ = false;
    bool value_ = false;
    bool trackingAvailable_ = true;
    int32_t lastMouseButton_ = 0;
};

}  // namespace pelmora
