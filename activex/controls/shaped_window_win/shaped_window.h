#pragma once
// A window shaped like its background picture: the window keeps only the picture's pixels that
// are not of the mask colour, its client area becomes the picture's size, and a press of the left
// button on its background drags it. The piece watches the window through a subclass: each
// activation applies the shape again, and the background answers the hit test as a caption.
// One piece per window: a second one on the same window is disabled and does nothing.
#include <windows.h>

#include <optional>

#include "activex/controls/shaped_window/shaped_window_rules.h"
#include "common/win/module.h"
#include "common/win/owners.h"

namespace pelmora {

class ShapedWindow {
public:
    // Shapes `window` from `picture` (not owned: it must outlive this object; null keeps the
    // window rectangular). Throws WinError when the window cannot be watched.
    ShapedWindow(HWND window, HBITMAP picture, const ShapedWindowSettings& settings = {});
    ~ShapedWindow();
    ShapedWindow(const ShapedWindow&) = delete;
    ShapedWindow& operator=(const ShapedWindow&) = delete;

    // Another shaped-window piece was on the window first.
    bool disabled() const { return disabled_; }
    const ShapedWindowSettings& settings() const { return settings_; }

    // Shaping on or off, at once.
    void SetTransparent(bool transparent);
    // Take effect with the next Refresh or activation.
    void SetMaskColour(Rgb colour) { settings_.maskColour = colour; }
    void SetAutoDrag(int32_t autoDrag) { settings_.autoDrag = autoDrag; }

    // Applies the shape again. A window that cannot be shaped (no picture, shaping off, a
    // picture all of the mask colour or one that cannot be read) loses any shape it had.
    void Refresh();

    // Pops up the window's system menu at (x, y) of its client area (SystemMenuPlace: at the
    // pointer when neither is given) with the menu-tracking `flags`, and posts the chosen command
    // to the window as WM_SYSCOMMAND. Answers the command, 0 when none was chosen, the window has
    // no system menu or the piece is disabled.
    UINT PopupSystemMenu(UINT flags, std::optional<int32_t> x = std::nullopt, std::optional<int32_t> y = std::nullopt);

private:
    static LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR self);

    ModuleLock lock_;  // the subclass runs the library's code while this lives
    HWND window_;
    HBITMAP picture_;
    ShapedWindowSettings settings_;
    bool disabled_ = false;
    WindowSubclass watch_;  // removed when the window goes, or with this piece
};

}  // namespace pelmora
