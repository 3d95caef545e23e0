#pragma once
// The themed button `ucButton` as a child window: it paints one of the face styles in its normal,
// hot, pressed or disabled look with its caption, takes the shape of its style, and tells its
// parent about a click, the pointer entering and the pointer leaving through WM_COMMAND with its
// control id. It learns of the pointer leaving and of colour or theme changes by subclassing its
// own window (those messages are handled after the window's own procedure).
#include <windows.h>

#include <string>

#include "activex/capture/button_icon_win/icon_painting.h"
#include "activex/capture/button_tooltip/tooltip_plan.h"
#include "activex/capture/drawing/colour.h"

namespace pelmora {

inline constexpr wchar_t kThemedButtonClass[] = L"PelmoraThemedButton";

// Notification codes of WM_COMMAND's high word.
constexpr WORD kThemedButtonClick = BN_CLICKED;
constexpr WORD kThemedButtonMouseEnter = 0x0100;
constexpr WORD kThemedButtonMouseLeave = 0x0101;

struct ThemedButtonLook {
    int32_t style = 5;
    std::wstring caption;
    int32_t captionAlign = 0;  // 0 centre, 1 left, 2 right, 3 top, 4 bottom
    bool showFocus = false;
    bool toggle = false;  // a toggle button whose on/off state is its value
    bool useCustomColors = false;
    Rgb backColor = 0;
    Rgb highlightColor = 0;
    Rgb fontColor = 0;
    Rgb fontHighlightColor = 0;
    TooltipLook tooltip;    // shown while the pointer is over the enabled button
    ButtonPicture icon;     // not owned: the caller keeps it while the button lives
    int32_t iconAlign = 0;  // 0 centre, 1 left, 2 right, 3 top, 4 bottom, other (0, 0)
    int32_t iconSize = 16;
    bool useMaskColor = false;  // pixels of `maskColor` stay transparent
    Rgb maskColor = 0;
};

// Makes the button as a child of `parent` at `place` (pixels), at least 20 x 20. `font` stays the
// caller's and must outlive the button (null: the stock GUI font). Throws WinError when the window
// cannot be made.
HWND CreateThemedButton(HWND parent, int id, const RECT& place, const ThemedButtonLook& look, HFONT font);

// The button's look (its state after the last input) and value, for its host and tests.
int32_t ThemedButtonState(HWND button);
bool ThemedButtonValue(HWND button);
// The button's tooltip window while the pointer is over it, or null.
HWND ThemedButtonTooltip(HWND button);

}  // namespace pelmora
