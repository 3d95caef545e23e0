#include "activex/controls/themed_button/window_win/themed_button.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "activex/controls/drawing_win/gdi_canvas.h"
#include "activex/controls/drawing_win/system_colours.h"
#include "activex/controls/drawing_win/window_regions.h"
#include "activex/controls/subclass_engine_win/subclass_engine.h"
#include "activex/controls/themed_button/behaviour/access_key.h"
#include "activex/controls/themed_button/behaviour/button_behaviour.h"
#include "activex/controls/themed_button/face/button_repaint.h"
#include "activex/controls/themed_button/face/caption_layout.h"
#include "activex/controls/themed_button/properties/button_persistence.h"
#include "activex/controls/themed_button/properties/pointer_shape.h"
#include "activex/controls/themed_button/tooltip/tooltip_text.h"
#include "activex/controls/themed_button/window_win/pointer_leave_tracker.h"
#include "activex/core/general_win/com_errors.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"
#include "common/win/window_class.h"

namespace pelmora {

namespace {

constexpr int kMinimumPixels = 20;  // the control's 300-twip minimum at 96 dots per inch

struct Button {
    ModuleLock lock;  // the window runs the library's code while this lives
    ButtonProperties props;
    TooltipTextHandover tooltipText;
    HFONT callerFont = nullptr;  // the creator's, until a font property gives the button its own
    UniqueFont ownFont;
    bool userMode = true;  // the host runs; false while it is being designed
    bool displayAsDefault = false;
    ButtonBehaviour behaviour;
    CaptionLayout layout;
    int32_t edgeMargin = 4;
    SubclassEngine subclass{kThemedButtonOwnerName, this};  // watches the pointer, colour and theme changes
    std::optional<PointerLeaveTracker> tracker;             // chosen when the button starts watching
    UniqueWindow tooltip;
};

LRESULT Handle(Button& button, HWND window, UINT message, WPARAM wparam, LPARAM lparam);
// The button's windows: each owns its Button, which goes at the end of its WM_NCDESTROY.
using ButtonWindows = WindowClass<Button, &Handle, GuardedCallbackBoundary, WindowObject::kOwned>;

Button* ButtonOf(HWND window) {
    if (!IsWindow(window)) return nullptr;
    wchar_t className[64] = {};
    if (!GetClassNameW(window, className, 64) || wcscmp(className, kThemedButtonClass) != 0) return nullptr;
    return ButtonWindows::Of(window);
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// A colour property as RGB: system colours translated, an untranslatable value taken as it is.
Rgb Resolved(ColourProperty colour) { return ResolveColor(colour).value_or(colour & 0xFFFFFF); }

ButtonPicture PictureOf(const StoredPicture& stored) {
    return {reinterpret_cast<HICON>(stored.icon), reinterpret_cast<HBITMAP>(stored.bitmap)};
}

HFONT FontOf(const Button& button) {
    if (button.ownFont) return button.ownFont.get();
    if (button.callerFont) return button.callerFont;
    return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

int ScreenDotsPerInch() {
    WindowDc screen(nullptr);
    const int dots = screen ? GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
    return dots > 0 ? dots : 96;
}

// The stored font's size is in ten-thousandths of a point; the font's height in pixels is
// negative (a character height, not a cell height).
UniqueFont MakeFont(const StoredFont& stored) {
    LOGFONTW font{};
    font.lfHeight = -static_cast<LONG>((stored.size * ScreenDotsPerInch() + 360000) / 720000);
    font.lfWeight = stored.weight;
    font.lfItalic = stored.italic;
    font.lfUnderline = stored.underline;
    font.lfStrikeOut = stored.strikethrough;
    font.lfCharSet = static_cast<BYTE>(stored.charset);
    wcsncpy_s(font.lfFaceName, stored.name.c_str(), _TRUNCATE);
    return UniqueFont(CreateFontIndirectW(&font));
}

StoredFont DescribeFont(HFONT handle) {
    StoredFont stored;
    LOGFONTW font{};
    if (!handle || !GetObjectW(handle, sizeof font, &font)) return stored;
    stored.name = font.lfFaceName;
    stored.size =
        static_cast<int64_t>(font.lfHeight < 0 ? -font.lfHeight : font.lfHeight) * 720000 / ScreenDotsPerInch();
    stored.weight = font.lfWeight;
    stored.charset = font.lfCharSet;
    stored.italic = font.lfItalic != 0;
    stored.underline = font.lfUnderline != 0;
    stored.strikethrough = font.lfStrikeOut != 0;
    return stored;
}

// The picture at (x, y) scaled to size x size, as the platform paints it.
void PaintPicture(HDC dc, const ButtonPicture& picture, int x, int y, int size) {
    if (picture.bitmap) {
        UniqueMemoryDc from(CreateCompatibleDC(dc));
        BITMAP info{};
        if (!from || !GetObjectW(picture.bitmap, sizeof info, &info)) return;
        SelectedObject selected(from.get(), picture.bitmap);
        StretchBlt(dc, x, y, size, size, from.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        return;
    }
    DrawIconEx(dc, x, y, picture.icon, size, size, 0, nullptr, DI_NORMAL);  // a failed step is skipped
}

// The icon over the face: placed by its alignment and the style's margin, one pixel down and right
// when pressed, lifted over a grey shadow on a hot style-4 face, grey while disabled.
void PaintIcon(HDC dc, const Button& button, int32_t state, bool enabled, SIZE size) {
    const ButtonProperties& properties = button.props;
    const ButtonPicture icon = PictureOf(properties.icon);
    if (!icon) return;
    const int iconSize = properties.iconSize;
    const PixelPoint at = IconPosition(properties.iconAlign, size.cx, size.cy, iconSize, button.edgeMargin);
    int x = at.x, y = at.y;
    if (state == kStatePressed) ++x, ++y;
    const Rgb maskColor = Resolved(properties.maskColor);
    const std::optional<COLORREF> transparent =
        properties.useMaskColor ? std::optional<COLORREF>(maskColor) : std::nullopt;
    if (state == kStateHot && properties.style == 4) {
        constexpr Rgb kShadow = 0x808080;
        if (properties.useMaskColor) {
            DrawMaskedPicture(dc, dc, x + 1, y + 1, iconSize, iconSize, icon, transparent, maskColor, {kShadow});
            DrawMaskedPicture(dc, dc, x - 1, y - 1, iconSize, iconSize, icon, transparent, maskColor, {});
        } else {
            PaintPicture(dc, icon, x, y, iconSize);
            const COLORREF background = GetPixel(dc, 1, 1);
            for (int column = x; column <= x + iconSize; ++column)
                for (int row = y; row <= y + iconSize; ++row)
                    if (GetPixel(dc, column, row) != background) SetPixelV(dc, column, row, kShadow);
        }
        x -= 2, y -= 2;
    }
    if (properties.useMaskColor) {
        MaskedPictureRule rule;
        rule.grey = !enabled;
        DrawMaskedPicture(dc, dc, x, y, iconSize, iconSize, icon, transparent, maskColor, rule);
    } else if (enabled) {
        PaintPicture(dc, icon, x, y, iconSize);
    } else {
        PaintIconGrayscale(dc, icon.icon, x, y, iconSize, iconSize);
    }
}

void Paint(HWND window, Button& button) {
    const PaintScope paint(window);
    HDC dc = paint.get();
    if (!dc) return;
    const SIZE size = ClientSize(window);
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    UniqueBitmap surface(CreateCompatibleBitmap(dc, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)));
    if (memory && surface) {
        const ButtonProperties& properties = button.props;
        SelectedObject target(memory.get(), surface.get());
        SelectedObject font(memory.get(), FontOf(button));
        const SystemColours system = CurrentSystemColours();
        GdiCanvas canvas(memory.get(), size.cx, size.cy, system.buttonFace);
        FaceInputs in;
        in.style = properties.style;
        in.state = button.behaviour.State();
        in.hasFocus = button.behaviour.HasFocus();
        in.showFocus = properties.showFocus;
        in.displayAsDefault = button.displayAsDefault;
        in.useCustomColors = properties.useCustomColors;
        in.backColor = Resolved(properties.backColor);
        in.highlightColor = Resolved(properties.highlightColor);
        in.system = system;
        RepaintConditions conditions;
        conditions.designMode = !button.userMode;
        conditions.toggleOn = properties.Toggle() && button.behaviour.Value();
        conditions.enabled = IsWindowEnabled(window) != FALSE;
        const RepaintResult result = RepaintFace(canvas, in, conditions);
        button.behaviour.SetState(result.state);  // the overrides are kept: the next input starts from them
        button.edgeMargin = result.edgeMargin;
        if (result.drawn) PaintIcon(memory.get(), button, result.state, conditions.enabled, size);
        // Laid out at every repaint, so the caption always fits the current font, margin and reading order.
        button.layout = LayoutCaption(canvas, properties.caption, properties.captionAlign, properties.RightToLeft(),
                                      button.edgeMargin, button.layout.captionFormat);
        canvas.PaintText(properties.caption, button.layout.captionRect, button.layout.captionFormat,
                         CaptionColour(result.state, properties.useCustomColors, Resolved(properties.fontColor),
                                       Resolved(properties.fontHighlightColor), system));
        BitBlt(dc, 0, 0, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
    }
}

// The region of the style, given to the window (which owns it from then on).
void SetButtonRegion(HWND window, const Button& button) {
    const SIZE size = ClientSize(window);
    UniqueRegion region = MakeButtonRegion(button.props.style, size.cx, size.cy);
    if (SetWindowRgn(window, region.get(), TRUE)) region.release();
}

void Layout(HWND window, const Button& button) {
    SetButtonRegion(window, button);
    InvalidateRect(window, nullptr, FALSE);
}

// Asks for WM_MOUSELEAVE. Without it the hot look stays until the next leave: nothing to recover.
void TrackMouseLeave(HWND window, const Button& button) {
    if (button.tracker) button.tracker->TrackLeave(window);
}

// The tooltip window goes with the tool it was made for.
void DestroyTooltip(Button& button) {
    if (!button.tooltip) return;
    TTTOOLINFOW tool{sizeof tool};
    tool.hwnd = GetWindow(button.tooltip.get(), GW_OWNER);
    SendMessageW(button.tooltip.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    button.tooltip.reset();
}

// The pointer left: the text goes back to the host and the tooltip window goes.
void HideTooltip(Button& button) {
    button.tooltipText.GiveBack();
    DestroyTooltip(button);
}

// The button takes the host's tooltip text over and, while enabled and visible, shows it in a
// tooltip window of the platform's class over its client area, with the title and the colours of
// its properties. Any step that fails is skipped: the button then shows less or no tooltip.
void ShowTooltip(HWND window, Button& button) {
    button.tooltipText.TakeOver();
    button.props.toolTipText = button.tooltipText.OwnText();
    DestroyTooltip(button);  // one tooltip window per button, the newest
    if (!IsWindowEnabled(window) || !IsWindowVisible(window)) return;
    TooltipLook look;
    look.text = button.props.toolTipText;
    look.title = button.props.toolTipTitle;
    look.icon = button.props.toolTipIcon;
    look.type = button.props.toolTipType;
    look.backColour = button.props.toolTipBackColor;
    look.textColour = button.props.toolTipForeColor;
    const TooltipPlan plan = PlanTooltip(look);
    button.tooltip.reset(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, plan.windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                         CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, ThisModule(), nullptr));
    if (!button.tooltip) return;
    TTTOOLINFOW tool{sizeof tool};
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.hinst = ThisModule();
    tool.lpszText = const_cast<wchar_t*>(button.props.toolTipText.c_str());
    GetClientRect(window, &tool.rect);
    SendMessageW(button.tooltip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (plan.title)
        SendMessageW(button.tooltip.get(), TTM_SETTITLEW, static_cast<WPARAM>(plan.title->icon),
                     reinterpret_cast<LPARAM>(plan.title->text.c_str()));
    if (plan.textColour)
        if (const auto colour = ResolveColor(*plan.textColour))
            SendMessageW(button.tooltip.get(), TTM_SETTIPTEXTCOLOR, static_cast<WPARAM>(*colour), 0);
    if (plan.backColour)
        if (const auto colour = ResolveColor(*plan.backColour))
            SendMessageW(button.tooltip.get(), TTM_SETTIPBKCOLOR, static_cast<WPARAM>(*colour), 0);
}

void Notify(HWND window, WORD code) {
    HWND parent = GetParent(window);
    if (!parent) return;
    const auto id = static_cast<WORD>(GetDlgCtrlID(window));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
}

void NotifyPropertyChanged(HWND window, std::wstring_view name) {
    HWND parent = GetParent(window);
    if (!parent) return;
    const std::wstring text(name);
    ThemedButtonPropertyNotice notice{};
    notice.header.hwndFrom = window;
    notice.header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(window));
    notice.header.code = kThemedButtonPropertyChanged;
    notice.name = text.c_str();
    SendMessageW(parent, WM_NOTIFY, notice.header.idFrom, reinterpret_cast<LPARAM>(&notice));
}

// Carries out the behaviour's effects in order. The parent may destroy the button while it is told
// of a click: the rest is dropped when the window is gone.
void Apply(HWND window, const ButtonEffects& effects) {
    for (const ButtonEffect effect : effects) {
        if (!ButtonOf(window)) return;
        switch (effect) {
            case ButtonEffect::kRepaint:
                InvalidateRect(window, nullptr, FALSE);
                break;
            case ButtonEffect::kRaiseClick:
                Notify(window, kThemedButtonClick);
                break;
            case ButtonEffect::kRaiseMouseEnter:
                Notify(window, kThemedButtonMouseEnter);
                break;
            case ButtonEffect::kRaiseMouseLeave:
                Notify(window, kThemedButtonMouseLeave);
                break;
            case ButtonEffect::kTrackMouseLeave:
                TrackMouseLeave(window, *ButtonOf(window));
                break;
            case ButtonEffect::kFocusNext:
            case ButtonEffect::kFocusPrevious:
                if (HWND parent = GetParent(window)) {
                    HWND next = GetNextDlgTabItem(parent, window, effect == ButtonEffect::kFocusPrevious);
                    if (next) SetFocus(next);
                }
                break;
            case ButtonEffect::kShowTooltip:
                ShowTooltip(window, *ButtonOf(window));
                break;
            case ButtonEffect::kHideTooltip:
                HideTooltip(*ButtonOf(window));
                break;
        }
    }
}

// The fields the behaviour keeps as well follow the properties.
void SyncBehaviour(HWND window, Button& button) {
    button.behaviour.SetToggle(button.props.Toggle());
    button.behaviour.SetValue(button.props.value);
    button.behaviour.SetEnabled(IsWindowEnabled(window) != FALSE);
}

// The properties the window or the behaviour changes by itself, read back before they are answered.
void SyncProperties(HWND window, Button& button) {
    button.props.value = button.behaviour.Value();
    button.props.enabled = IsWindowEnabled(window) != FALSE;
}

void MatchWindowEnabled(HWND window, const Button& button) {
    EnableWindow(window, button.props.enabled ? TRUE : FALSE);  // answers the previous state, not a failure
}

void ApplySetterSteps(HWND window, const SetterPlan& plan) {
    for (const SetterStep step : plan.steps) {
        Button* button = ButtonOf(window);  // a notified host may destroy the button
        if (!button) return;
        switch (step) {
            case SetterStep::kNotice:
                NotifyPropertyChanged(window, plan.notice);
                break;
            case SetterStep::kLayout:
                Layout(window, *button);
                break;
            case SetterStep::kRepaint:
                InvalidateRect(window, nullptr, FALSE);
                break;
            case SetterStep::kStateNormal:
                button->behaviour.SetState(kStateNormal);
                break;
            case SetterStep::kMatchWindowEnabled:
                MatchWindowEnabled(window, *button);
                break;
            case SetterStep::kShowTooltip:
                // The host's copy follows the new text; a tooltip on show now takes the new text.
                button->tooltipText.SetOwnText(button->props.toolTipText);
                if (button->tooltip) ShowTooltip(window, *button);
                break;
            case SetterStep::kApplyFont:
                button->ownFont = MakeFont(button->props.font);  // without it the previous font stays in use
                break;
            case SetterStep::kApplyPointer:
                break;  // the pointer shape is read at every WM_SETCURSOR
        }
    }
}

// Starts watching the pointer, colour and theme changes through a subclass of the button's own
// window. Without it there is no hot look, and a mouse release never clicks (Space still does).
void StartTracking(HWND window, Button& button, const SubclassLogWriter& log, ExportQuery exports);

bool PointInside(HWND window, LPARAM lparam) {
    const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    RECT client{};
    GetClientRect(window, &client);
    return PtInRect(&client, at) != FALSE;
}

bool IsAccessKey(const Button& button, wchar_t typed) {
    const std::optional<wchar_t> key = AccessKeyOf(button.props.caption);
    if (!key) return false;
    // Single characters compared without regard to case, as the system's own controls do.
    return CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(*key))) ==
           CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(typed)));
}

// Mouse and key input that reaches a disabled button (posted, or a key released after the button
// was disabled) is dropped: a disabled button never clicks.
bool IsInput(UINT message) {
    return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEMOVE) || message == WM_KEYDOWN ||
           message == WM_KEYUP;
}

LRESULT Handle(Button& button, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (IsInput(message) && !IsWindowEnabled(window)) return 0;
    switch (message) {
        case WM_PAINT:
            Paint(window, button);
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_WINDOWPOSCHANGING: {
            // Never smaller than the minimum in either direction.
            auto* place = reinterpret_cast<WINDOWPOS*>(lparam);
            if (!(place->flags & SWP_NOSIZE)) {
                place->cx = std::max(place->cx, kMinimumPixels);
                place->cy = std::max(place->cy, kMinimumPixels);
            }
            return DefWindowProcW(window, message, wparam, lparam);
        }
        case WM_SIZE:
            Layout(window, button);
            return 0;
        case WM_SHOWWINDOW:
            if (!wparam) button.tooltipText.GiveBack();  // hidden: the host's tooltip text comes back
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_GETDLGCODE:
            // A push button to a dialog: it tells the button whether to show as its default one
            // (BM_SETSTYLE) and sends BM_CLICK for the caption's access key.
            return DLGC_BUTTON | DLGC_WANTARROWS |
                   (button.displayAsDefault ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
        case BM_SETSTYLE: {
            const bool asDefault = (wparam & 0x0F) == BS_DEFPUSHBUTTON;
            if (asDefault != button.displayAsDefault) {
                button.displayAsDefault = asDefault;
                if (lparam) InvalidateRect(window, nullptr, FALSE);
            }
            return 0;
        }
        case BM_CLICK:
            if (IsWindowEnabled(window)) Apply(window, button.behaviour.AccessKey());
            return 0;
        case WM_SYSCHAR:
            if (IsWindowEnabled(window) && IsAccessKey(button, static_cast<wchar_t>(wparam))) {
                Apply(window, button.behaviour.AccessKey());
                return 0;
            }
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_SETCURSOR:
            if (LOWORD(lparam) == HTCLIENT) {
                if (const std::optional<uint16_t> cursor = SystemCursorOfPointerShape(button.props.mousePointer)) {
                    SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(*cursor)));  // a shared system cursor
                    return TRUE;
                }
            }
            return DefWindowProcW(window, message, wparam, lparam);
        case WM_ENABLE:
            button.behaviour.SetEnabled(wparam != FALSE);
            button.props.enabled = wparam != FALSE;
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(window);
            SetCapture(window);
            Apply(window, message == WM_LBUTTONDOWN ? button.behaviour.MouseDown(PointerButton::kLeft)
                                                    : button.behaviour.DoubleClick());
            return 0;
        case WM_RBUTTONDOWN:
            Apply(window, button.behaviour.MouseDown(PointerButton::kRight));
            return 0;
        case WM_LBUTTONUP: {
            if (GetCapture() == window) ReleaseCapture();
            const bool inside = PointInside(window, lparam);
            Apply(window, button.behaviour.MouseUp(PointerButton::kLeft, inside));
            // The host's click notification follows a release inside the button.
            if (inside && ButtonOf(window)) Apply(window, ButtonOf(window)->behaviour.HostClick());
            return 0;
        }
        case WM_RBUTTONUP:
            Apply(window, button.behaviour.MouseUp(PointerButton::kRight, PointInside(window, lparam)));
            return 0;
        case WM_KEYDOWN:
            Apply(window, button.behaviour.KeyDown(static_cast<int32_t>(wparam)));
            return 0;
        case WM_KEYUP:
            Apply(window, button.behaviour.KeyUp(static_cast<int32_t>(wparam)));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Apply(window, button.behaviour.FocusChanged(message == WM_SETFOCUS));
            return 0;
        case WM_NCDESTROY:
            DestroyTooltip(button);
            return 0;  // the window's Button goes after this message, its engine releasing the window
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// The engine's callback, after the window's own procedure (the button watches only the after
// phase and never changes the result): the pointer moving in and leaving, colour and theme changes.
void ButtonSubclassProc(void* owner, bool /*before*/, bool& /*handled*/, LRESULT& /*result*/, HWND window, UINT message,
                        WPARAM, LPARAM, LONG_PTR& /*userParam*/) {
    Button& button = *static_cast<Button*>(owner);
    switch (message) {
        case WM_MOUSEMOVE:
            Apply(window, button.behaviour.PointerMoved());
            break;
        case WM_MOUSELEAVE:
            Apply(window, button.behaviour.PointerLeft());
            break;
        case WM_SYSCOLORCHANGE:
        case WM_THEMECHANGED:
            InvalidateRect(window, nullptr, FALSE);
            break;
        default:
            break;
    }
}

// The messages the button watches, in the order it asks for them.
constexpr UINT kWatchedMessages[] = {WM_MOUSEMOVE, WM_MOUSELEAVE, WM_THEMECHANGED, WM_SYSCOLORCHANGE};

void StartTracking(HWND window, Button& button, const SubclassLogWriter& log, ExportQuery exports) {
    // The pointer's leaving is asked of the system's tracker, or of the common controls' one where
    // the system has none; with neither the button never tracks.
    button.tracker.emplace(exports);
    const bool trackingAvailable = button.tracker->source() != PointerLeaveTracker::Source::kNone;
    if (trackingAvailable) {
        // A second load finds the window subclassed: logged, and the tracking goes on.
        button.subclass.SetLogWriter(log);
        button.subclass.Subclass(window, 0, ButtonSubclassProc);
        for (const UINT message : kWatchedMessages) button.subclass.WatchMsg(window, message, kAfterPhase);
        button.subclass.SetLogWriter(WriteToApplicationLog);  // `log` is the caller's for this load only
    }
    button.behaviour.SetTrackingAvailable(trackingAvailable);
}

void RegisterButtonClass() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);  // the tooltip class; without it the button shows no tooltip
    WindowClassLook look;
    look.style = CS_DBLCLKS;
    look.cursor = LoadCursorW(nullptr, IDC_ARROW);  // a shared system cursor
    if (!ButtonWindows::Register(kThemedButtonClass, look)) ThrowLastError(L"RegisterClassExW(themed button)");
}

// The window with `button` as its data; the window owns it from then on.
HWND MakeWindow(HWND parent, int id, const RECT& place, std::unique_ptr<Button> button) {
    RegisterButtonClass();
    const int width = std::max<int>(place.right - place.left, kMinimumPixels);
    const int height = std::max<int>(place.bottom - place.top, kMinimumPixels);
    HWND window =
        ThrowLastErrorIfNull(ButtonWindows::Create(0, kThemedButtonClass, button->props.caption.c_str(),
                                                   WS_CHILD | WS_VISIBLE | WS_TABSTOP, place.left, place.top, width,
                                                   height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id))),
                             L"CreateWindowEx(themed button)");
    Button* owned = button.get();
    ButtonWindows::Adopt(window, std::move(button));  // the window owns it from here on
    if (!owned->props.enabled) EnableWindow(window, FALSE);
    SyncBehaviour(window, *owned);
    SetButtonRegion(window, *owned);
    return window;
}

ButtonProperties PropertiesOfLook(const ThemedButtonLook& look, HFONT font) {
    ButtonProperties properties;
    properties.style = look.style;
    properties.caption = look.caption;
    properties.icon = {reinterpret_cast<uintptr_t>(look.icon.icon), reinterpret_cast<uintptr_t>(look.icon.bitmap)};
    properties.iconAlign = look.iconAlign;
    properties.iconSize = static_cast<int16_t>(look.iconSize);
    properties.captionAlign = look.captionAlign;
    properties.enabled = true;
    properties.showFocus = look.showFocus;
    properties.useCustomColors = look.useCustomColors;
    properties.backColor = look.backColor;
    properties.highlightColor = look.highlightColor;
    properties.fontColor = look.fontColor;
    properties.fontHighlightColor = look.fontHighlightColor;
    properties.toolTipText = look.tooltip.text;
    properties.toolTipTitle = look.tooltip.title;
    properties.toolTipIcon = look.tooltip.icon;
    properties.toolTipType = look.tooltip.type;
    properties.toolTipBackColor = look.tooltip.backColour;
    properties.toolTipForeColor = look.tooltip.textColour;
    properties.buttonType = look.toggle ? 1 : 0;
    properties.maskColor = look.maskColor;
    properties.useMaskColor = look.useMaskColor;
    properties.font = DescribeFont(font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
    return properties;
}

}  // namespace

HWND CreateThemedButton(HWND parent, int id, const RECT& place, const ThemedButtonLook& look, HFONT font) {
    auto button = std::make_unique<Button>();
    button->props = PropertiesOfLook(look, font);
    button->tooltipText.Load(look.tooltip.text);
    button->callerFont = font;
    HWND window = MakeWindow(parent, id, place, std::move(button));
    StartTracking(window, *ButtonOf(window), WriteToApplicationLog, HasExportedFunction);
    return window;
}

HWND CreateNewThemedButton(HWND parent, int id, const RECT& place, const std::wstring& hostName, bool userMode) {
    auto button = std::make_unique<Button>();
    button->props = NewButtonProperties(hostName, CurrentSystemColours());
    button->userMode = userMode;
    button->ownFont = MakeFont(button->props.font);  // without it the stock font
    button->behaviour.SetTrackingAvailable(false);   // until a stored set is loaded
    return MakeWindow(parent, id, place, std::move(button));
}

void LoadThemedButton(HWND window, const PropertySet& stored, const SubclassLogWriter& log, ExportQuery exports) {
    Button* button = ButtonOf(window);
    if (!button) return;
    button->behaviour.SetState(kStateNormal);
    std::wstring hostText = button->tooltipText.HostText();
    LoadButtonProperties(stored, CurrentSystemColours(), button->props, hostText);
    button->tooltipText.Load(hostText);
    if (UniqueFont font = MakeFont(button->props.font)) button->ownFont = std::move(font);
    SetWindowTextW(window, button->props.caption.c_str());  // the dialog manager finds the access key in it
    MatchWindowEnabled(window, *button);
    SyncBehaviour(window, *button);
    if (button->userMode) StartTracking(window, *button, log, exports);  // a designed host never tracks the pointer
    Layout(window, *button);
}

PropertySet SaveThemedButton(HWND window) {
    Button* button = ButtonOf(window);
    if (!button) return {};
    SyncProperties(window, *button);
    return SaveButtonProperties(button->props, button->tooltipText.HostText(), CurrentSystemColours());
}

bool SetThemedButtonProperty(HWND window, ButtonProperty which, const PropertyValue& value) {
    Button* button = ButtonOf(window);
    if (!button) return false;
    SyncProperties(window, *button);
    const std::optional<SetterPlan> plan = SetButtonProperty(button->props, which, value);
    if (!plan) return false;
    SyncBehaviour(window, *button);
    if (which == ButtonProperty::kCaption) SetWindowTextW(window, button->props.caption.c_str());
    ApplySetterSteps(window, *plan);
    return true;
}

std::optional<PropertyValue> GetThemedButtonProperty(HWND window, ButtonProperty which) {
    Button* button = ButtonOf(window);
    if (!button) return std::nullopt;
    SyncProperties(window, *button);
    return GetButtonProperty(button->props, which);
}

std::wstring ThemedButtonHostTooltipText(HWND window) {
    const Button* button = ButtonOf(window);
    return button ? button->tooltipText.HostText() : std::wstring();
}

void SetThemedButtonHostTooltipText(HWND window, const std::wstring& text) {
    if (Button* button = ButtonOf(window)) button->tooltipText.SetHostText(text);
}

int32_t OpenThemedButtonLink(HWND window, const std::wstring& link) {
    // No parameters and no working folder: the link opens as the user would open it.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(ButtonOf(window) ? window : nullptr, L"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    return static_cast<int32_t>(result);
}

void RefreshThemedButton(HWND window) {
    if (!ButtonOf(window)) return;
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

bool ThemedButtonTracksPointer(HWND window) {
    const Button* button = ButtonOf(window);
    return button && button->subclass.IsSubclassed(window);
}

int32_t ThemedButtonState(HWND window) {
    const Button* button = ButtonOf(window);
    return button ? button->behaviour.State() : 0;
}

bool ThemedButtonValue(HWND window) {
    const Button* button = ButtonOf(window);
    return button && button->behaviour.Value();
}

HWND ThemedButtonTooltip(HWND window) {
    const Button* button = ButtonOf(window);
    return button ? button->tooltip.get() : nullptr;
}

}  // namespace pelmora
