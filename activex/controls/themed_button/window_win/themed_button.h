#pragma once
// The themed button `ucButton` as a child window: it paints one of the face styles in its normal,
// hot, pressed or disabled look with its caption, takes the shape of its style, and tells its
// parent about a click, the pointer entering and the pointer leaving through WM_COMMAND with its
// control id, and about a changed property through WM_NOTIFY. It learns of the pointer leaving and
// of colour or theme changes by subclassing its own window (those messages are handled after the
// window's own procedure).
//
// Host notifications: BM_SETSTYLE with BS_DEFPUSHBUTTON shows it as the host's default button (as
// a dialog does for its buttons); BM_CLICK, or Alt with the caption's access key ("&C") while it has
// the focus, is its access key; hiding it gives the host's tooltip text back.
#include <windows.h>

#include <optional>
#include <string>

#include "activex/controls/drawing/colour.h"
#include "activex/controls/subclass_engine_win/own_subclass.h"
#include "activex/controls/themed_button/icon_win/icon_painting.h"
#include "activex/controls/themed_button/properties/button_properties.h"
#include "activex/controls/themed_button/properties/property_set.h"
#include "activex/controls/themed_button/tooltip/tooltip_plan.h"
#include "activex/controls/themed_button/window_win/pointer_leave_tracker.h"

namespace pelmora {

inline constexpr wchar_t kThemedButtonClass[] = L"PelmoraThemedButton";

// Notification codes of WM_COMMAND's high word.
constexpr WORD kThemedButtonClick = BN_CLICKED;
constexpr WORD kThemedButtonMouseEnter = 0x0100;
constexpr WORD kThemedButtonMouseLeave = 0x0101;

// WM_NOTIFY code sent to the parent after one of the button's properties changed (the set the host
// stores for the button is out of date); the notice names the property.
constexpr UINT kThemedButtonPropertyChanged = 0x0A01;
struct ThemedButtonPropertyNotice {
    NMHDR header;
    const wchar_t* name;  // valid during the notification
};

// The owner name of the button's log entries.
inline constexpr wchar_t kThemedButtonOwnerName[] = L"ucButton";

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

// Makes the button as a child of `parent` at `place` (pixels), at least 20 x 20, with `look` as
// its loaded properties while its host runs: it watches the pointer from the start. `font` stays
// the caller's and must outlive the button (null: the stock GUI font) until a font property
// replaces it. Throws WinError when the window cannot be made.
HWND CreateThemedButton(HWND parent, int id, const RECT& place, const ThemedButtonLook& look, HFONT font);

// Makes a newly placed button: the defaults of a new control with `hostName` as its caption, and no
// pointer tracking until a stored set is loaded. `userMode` false: the host is being designed (the
// button then draws hot, except style 5, and never tracks the pointer). Throws WinError when the
// window cannot be made.
HWND CreateNewThemedButton(HWND parent, int id, const RECT& place, const std::wstring& hostName, bool userMode = true);

// Loads the set the host stored for the button: the look goes back to normal, every property is
// read (missing names as their defaults), the window is enabled to match, and while the host runs
// the button starts watching the pointer (a refused subclass is written through `log`; the
// pointer's leaving is asked of the tracker that `exports` finds, see pointer_leave_tracker.h).
// Then the layout and a repaint.
void LoadThemedButton(HWND button, const PropertySet& stored, const SubclassLogWriter& log = WriteToApplicationLog,
                      ExportQuery exports = HasExportedFunction);
// The set to store for the button; the tooltip text written is the host's text for the button.
PropertySet SaveThemedButton(HWND button);

// Sets one property and carries out what follows (notice to the parent, layout, repaint, ...).
// False when `value` is of the wrong kind or does not fit: nothing changes then.
bool SetThemedButtonProperty(HWND button, ButtonProperty which, const PropertyValue& value);
// A property's value; nothing when `button` is not a themed button.
std::optional<PropertyValue> GetThemedButtonProperty(HWND button, ButtonProperty which);

// The tooltip text the host keeps for the button. The button blanks it while it shows the text
// itself (pointer over it) and gives it back when the pointer leaves or the button is hidden.
std::wstring ThemedButtonHostTooltipText(HWND button);
void SetThemedButtonHostTooltipText(HWND button, const std::wstring& text);

// Asks the shell to open `link` (a web address, a file or a folder) with the button's window as
// owner, in a normal window, and answers the shell's result code: above 32 when it was opened.
int32_t OpenThemedButtonLink(HWND button, const std::wstring& link);

// Repaints the button now.
void RefreshThemedButton(HWND button);
// Whether the button watches the pointer (its window is subclassed).
bool ThemedButtonTracksPointer(HWND button);

// The button's look (its state after the last input) and value, for its host and tests.
int32_t ThemedButtonState(HWND button);
bool ThemedButtonValue(HWND button);
// The button's tooltip window while the pointer is over it, or null.
HWND ThemedButtonTooltip(HWND button);

}  // namespace pelmora
