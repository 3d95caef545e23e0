/*
 * Runs and paints a push button whose data sits in one heap-allocated Button, reached through the
 * window's GWLP_USERDATA slot. ButtonProc takes the ordinary messages and WatchProc the pointer
 * and colour ones; input goes to the behaviour object, and Apply turns the effects it answers with
 * into repaints, parent notifications, focus moves and tooltip changes. Paint reads the
 * behaviour's state and stores back the state, margin and caption layout it ends with, so one
 * paint feeds the next. CreateThemedButton attaches the Button once the window exists, and
 * WM_NCDESTROY detaches and deletes it; outside that span messages get default handling.
 */
#include "activex/capture/button_win/themed_button.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>

#include "activex/capture/button_behaviour/button_behaviour.h"
#include "activex/capture/button_face/button_repaint.h"
#include "activex/capture/button_face/caption_layout.h"
#include "activex/capture/drawing_win/gdi_canvas.h"
#include "activex/capture/drawing_win/system_colours.h"
#include "activex/capture/drawing_win/window_regions.h"
#include "common/win/error_boundary.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "common/win/win_error.h"

namespace pelmora {

namespace {

constexpr UINT_PTR kSubclassId = 1;
constexpr int kMinimumPixels = 20;  // the control's 300-twip minimum at 96 dots per inch

// The font and the look's icon are borrowed from the caller, while the tooltip window is owned and
// destroyed with this struct.
struct Button {
    ThemedButtonLook look;
    HFONT font = nullptr;
    ButtonBehaviour behaviour;
    CaptionLayout layout;
    // Shared by the icon and the caption, and replaced by the face's own margin at each completed
    // paint; 4 is just the start value.
    int32_t edgeMargin = 4;
    bool subclassed = false;
    UniqueWindow tooltip;
};

// Null before CreateThemedButton has stored the pointer and after WM_NCDESTROY has cleared it.
// Pass only windows of this class: the slot of another window would be cast just the same.
Button* ButtonOf(HWND window) { return reinterpret_cast<Button*>(GetWindowLongPtrW(window, GWLP_USERDATA)); }

// A client rectangle starts at (0, 0), so right and bottom are the width and height. If the call
// fails the size stays 0 x 0.
SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

// The picture at (x, y) scaled to size x size, as the platform paints it.
void PaintPicture(HDC dc, const ButtonPicture& picture, int x, int y, int size) {
    // A bitmap wins over an icon. It is stretched to the square whatever its own proportions: a 32
    // x 16 bitmap at size 16 is halved in width only.
    if (picture.bitmap) {
        UniqueMemoryDc from(CreateCompatibleDC(dc));
        BITMAP info{};
        if (!from || !GetObjectW(picture.bitmap, sizeof info, &info)) return;
        // Declared after the memory DC, so the bitmap is deselected before that DC is deleted.
        SelectedObject selected(from.get(), picture.bitmap);
        StretchBlt(dc, x, y, size, size, from.get(), 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
        return;
    }
    DrawIconEx(dc, x, y, picture.icon, size, size, 0, nullptr, DI_NORMAL);  // a failed step is skipped
}

// The icon over the face: placed by its alignment and the style's margin, one pixel down and right
// when pressed, lifted over a grey shadow on a hot style-4 face, grey while disabled.
void PaintIcon(HDC dc, const Button& b, int32_t state, bool enabled, SIZE size) {
    const ThemedButtonLook& look = b.look;
    if (!look.icon) return;
    const int s = look.iconSize;
    const PixelPoint at = IconPosition(look.iconAlign, size.cx, size.cy, s, b.edgeMargin);
    int x = at.x, y = at.y;
    // Applied before the shadow and the final drawing, so a later change of x and y adds to it.
    if (state == kStatePressed) ++x, ++y;
    const std::optional<COLORREF> transparent =
        look.useMaskColor ? std::optional<COLORREF>(look.maskColor) : std::nullopt;
    if (state == kStateHot && look.style == 4) {
        constexpr Rgb kShadow = 0x808080;
        if (look.useMaskColor) {
            DrawMaskedPicture(dc, dc, x + 1, y + 1, s, s, look.icon, transparent, look.maskColor, {kShadow});
            DrawMaskedPicture(dc, dc, x - 1, y - 1, s, s, look.icon, transparent, look.maskColor, {});
        } else {
            PaintPicture(dc, look.icon, x, y, s);
            // With no mask colour, the face pixel at (1, 1) serves as the background sample:
            // whatever differs from it in the icon's square turns grey and becomes the shadow.
            const COLORREF background = GetPixel(dc, 1, 1);
            for (int column = x; column <= x + s; ++column)
                for (int row = y; row <= y + s; ++row)
                    if (GetPixel(dc, column, row) != background) SetPixelV(dc, column, row, kShadow);
        }
        // The coloured icon goes up and left of its shadow: placed at (10, 10) without a mask
        // colour, the shadow stays there and the icon is drawn at (8, 8).
        x -= 2, y -= 2;
    }
    if (look.useMaskColor) {
        MaskedPictureRule rule;
        rule.grey = !enabled;
        DrawMaskedPicture(dc, dc, x, y, s, s, look.icon, transparent, look.maskColor, rule);
    } else if (enabled) {
        PaintPicture(dc, look.icon, x, y, s);
    } else {
        PaintIconGrayscale(dc, look.icon.icon, x, y, s, s);
    }
}

// Composes face, icon and caption in an off-screen bitmap and copies it over in one step, so no
// half-drawn button shows. Without the memory DC or bitmap nothing is drawn, but EndPaint still
// runs and validates the window.
void Paint(HWND window, Button& b) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (!dc) return;
    const SIZE size = ClientSize(window);
    UniqueMemoryDc memory(CreateCompatibleDC(dc));
    // Made compatible with the window's DC, because a fresh memory DC holds a monochrome bitmap
    // and would give a monochrome surface. The minimum of 1 keeps the request valid for an empty
    // client area.
    UniqueBitmap surface(CreateCompatibleBitmap(dc, std::max<LONG>(size.cx, 1), std::max<LONG>(size.cy, 1)));
    if (memory && surface) {
        // The selections come after the DC and bitmap in this block, so they are undone first; a
        // bitmap still selected into a DC cannot be deleted.
        SelectedObject target(memory.get(), surface.get());
        SelectedObject font(memory.get(), b.font ? static_cast<HGDIOBJ>(b.font) : GetStockObject(DEFAULT_GUI_FONT));
        const SystemColours system = CurrentSystemColours();
        GdiCanvas canvas(memory.get(), size.cx, size.cy, system.buttonFace);
        FaceInputs in;
        in.style = b.look.style;
        in.state = b.behaviour.State();
        in.hasFocus = b.behaviour.HasFocus();
        in.showFocus = b.look.showFocus;
        in.useCustomColors = b.look.useCustomColors;
        in.backColor = b.look.backColor;
        in.highlightColor = b.look.highlightColor;
        in.system = system;
        RepaintConditions conditions;
        // The value counts as "on" only for a toggle button.
        conditions.toggleOn = b.look.toggle && b.behaviour.Value();
        conditions.enabled = IsWindowEnabled(window) != FALSE;
        const RepaintResult result = RepaintFace(canvas, in, conditions);
        b.behaviour.SetState(result.state);  // the overrides are kept: the next input starts from them
        b.edgeMargin = result.edgeMargin;
        // The icon needs the margin stored just above, and must precede the caption so that the
        // text lies on top where they overlap.
        if (result.drawn) PaintIcon(memory.get(), b, result.state, conditions.enabled, size);
        // Runs after the face because it depends on the new margin. The previous caption format
        // goes in and the resulting one is kept for the next paint.
        b.layout =
            LayoutCaption(canvas, b.look.caption, b.look.captionAlign, false, b.edgeMargin, b.layout.captionFormat);
        canvas.PaintText(
            b.look.caption, b.layout.captionRect, b.layout.captionFormat,
            CaptionColour(result.state, b.look.useCustomColors, b.look.fontColor, b.look.fontHighlightColor, system));
        BitBlt(dc, 0, 0, size.cx, size.cy, memory.get(), 0, 0, SRCCOPY);
    }
    EndPaint(window, &paint);
}

// The region of the style, given to the window (which owns it from then on).
void SetButtonRegion(HWND window, const Button& b) {
    const SIZE size = ClientSize(window);
    UniqueRegion region = MakeButtonRegion(b.look.style, size.cx, size.cy);
    // Ownership passes only on success; after a failure the region is still ours and is freed
    // here.
    if (SetWindowRgn(window, region.get(), TRUE)) region.release();
}

// The request is good for one WM_MOUSELEAVE and then expires, so it has to be made again when the
// pointer next enters.
void TrackMouseLeave(HWND window) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
    TrackMouseEvent(&track);  // without it the hot look stays until the next leave: nothing to recover
}

// The tooltip window goes with the tool it was made for.
void HideTooltip(Button& b) {
    if (!b.tooltip) return;
    TTTOOLINFOW tool{sizeof tool};
    tool.hwnd = GetWindow(b.tooltip.get(), GW_OWNER);
    SendMessageW(b.tooltip.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    b.tooltip.reset();
}

// A tooltip window of the platform's class for the button's client area, with the title and the
// colours of the plan. Any step that fails is skipped: the button then shows less or no tooltip.
void ShowTooltip(HWND window, Button& b) {
    HideTooltip(b);  // one tooltip window per button, the newest
    // Checked after the old tooltip is removed, so a disabled or hidden button ends up with none.
    if (!IsWindowEnabled(window) || !IsWindowVisible(window)) return;
    const TooltipPlan plan = PlanTooltip(b.look.tooltip);
    b.tooltip.reset(CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, plan.windowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, ThisModule(), nullptr));
    if (!b.tooltip) return;
    TTTOOLINFOW tool{sizeof tool};
    // The tooltip control watches the button's mouse messages itself, so none have to be relayed
    // to it.
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = window;
    tool.hinst = ThisModule();
    tool.lpszText = const_cast<wchar_t*>(b.look.tooltip.text.c_str());
    // The area is fixed at this moment; a resize is picked up when the tooltip is next shown.
    GetClientRect(window, &tool.rect);
    SendMessageW(b.tooltip.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (plan.title)
        SendMessageW(b.tooltip.get(), TTM_SETTITLEW, static_cast<WPARAM>(plan.title->icon),
                     reinterpret_cast<LPARAM>(plan.title->text.c_str()));
    // A colour that is not in the plan or cannot be resolved leaves the tooltip's own colour in
    // place.
    if (plan.textColour)
        if (const auto colour = ResolveColor(*plan.textColour))
            SendMessageW(b.tooltip.get(), TTM_SETTIPTEXTCOLOR, static_cast<WPARAM>(*colour), 0);
    if (plan.backColour)
        if (const auto colour = ResolveColor(*plan.backColour))
            SendMessageW(b.tooltip.get(), TTM_SETTIPBKCOLOR, static_cast<WPARAM>(*colour), 0);
}

// Sent, not posted: the parent's handler has finished when this returns and may have destroyed the
// button. The id travels in 16 bits, so 70000 would arrive as 4464.
void Notify(HWND window, WORD code) {
    HWND parent = GetParent(window);
    if (!parent) return;
    const auto id = static_cast<WORD>(GetDlgCtrlID(window));
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(window));
}

// Carries out the behaviour's effects in order. The parent may destroy the button while it is told
// of a click: the rest is dropped when the window is gone.
void Apply(HWND window, const ButtonEffects& effects) {
    for (const ButtonEffect effect : effects) {
        // Tested before each effect, since the one before may have run parent code. It also guards
        // the ButtonOf dereferences in the tooltip cases.
        if (!IsWindow(window) || !ButtonOf(window)) return;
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
                TrackMouseLeave(window);
                break;
            case ButtonEffect::kFocusNext:
            case ButtonEffect::kFocusPrevious:
                if (HWND parent = GetParent(window)) {
                    // The last argument picks the direction: true searches backwards through the
                    // parent's tab stops.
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

bool PointInside(HWND window, LPARAM lparam) {
    // Under mouse capture the coordinates can be negative, hence the signed casts: a low word of
    // 0xFFFB means -5. PtInRect leaves out the right and bottom edges, so x = 97 is outside a
    // 97-pixel button.
    const POINT at{static_cast<short>(LOWORD(lparam)), static_cast<short>(HIWORD(lparam))};
    RECT client{};
    GetClientRect(window, &client);
    return PtInRect(&client, at) != FALSE;
}

LRESULT Handle(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    Button* b = ButtonOf(window);
    if (!b) return DefWindowProcW(window, message, wparam, lparam);
    switch (message) {
        case WM_PAINT:
            Paint(window, *b);
            return 0;
        case WM_ERASEBKGND:
            // Claims the background is erased; Paint covers the whole client area, and erasing
            // first would flicker.
            return 1;
        case WM_SIZE:
            // The shape is computed from the client size, so it has to be rebuilt when that
            // changes.
            SetButtonRegion(window, *b);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_GETDLGCODE:
            // Makes a dialog's keyboard handling pass the arrow keys on as WM_KEYDOWN, where the
            // behaviour can answer them.
            return DLGC_BUTTON | DLGC_WANTARROWS;
        case WM_ENABLE:
            b->behaviour.SetEnabled(wparam != FALSE);
            InvalidateRect(window, nullptr, FALSE);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            SetFocus(window);
            // Capture brings the release here even if the pointer has left the button by then.
            // SetFocus has already delivered WM_SETFOCUS, so the behaviour learns of the focus
            // before the press.
            SetCapture(window);
            Apply(window, message == WM_LBUTTONDOWN ? b->behaviour.MouseDown(PointerButton::kLeft)
                                                    : b->behaviour.DoubleClick());
            return 0;
        case WM_RBUTTONDOWN:
            Apply(window, b->behaviour.MouseDown(PointerButton::kRight));
            return 0;
        case WM_LBUTTONUP: {
            // Given up before any notification, so that parent code does not run while the button
            // still holds the mouse.
            if (GetCapture() == window) ReleaseCapture();
            const bool inside = PointInside(window, lparam);
            Apply(window, b->behaviour.MouseUp(PointerButton::kLeft, inside));
            // The host's click notification follows a release inside the button.
            if (inside && IsWindow(window) && ButtonOf(window)) Apply(window, ButtonOf(window)->behaviour.HostClick());
            return 0;
        }
        case WM_RBUTTONUP:
            Apply(window, b->behaviour.MouseUp(PointerButton::kRight, PointInside(window, lparam)));
            return 0;
        case WM_KEYDOWN:
            Apply(window, b->behaviour.KeyDown(static_cast<int32_t>(wparam)));
            return 0;
        case WM_KEYUP:
            Apply(window, b->behaviour.KeyUp(static_cast<int32_t>(wparam)));
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            Apply(window, b->behaviour.FocusChanged(message == WM_SETFOCUS));
            return 0;
        case WM_NCDESTROY:
            HideTooltip(*b);
            if (b->subclassed) RemoveWindowSubclass(window, nullptr, kSubclassId);
            // Cleared before the delete so that ButtonOf cannot return a freed pointer; WatchProc
            // looks it up again after this message.
            SetWindowLongPtrW(window, GWLP_USERDATA, 0);
            delete b;
            return 0;
        default:
            return DefWindowProcW(window, message, wparam, lparam);
    }
}

// Exceptions stop here, as they must not unwind through the system code that calls a window
// procedure.
LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    LRESULT answer = 0;
    // A failing step is skipped: the button reports nothing to its host.
    if (CatchFailure([&] { answer = Handle(window, message, wparam, lparam); })) return 0;
    return answer;
}

// After the window's own procedure: the pointer moving in and leaving, colour and theme changes.
LRESULT CALLBACK WatchProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    // Running first means the Button may be gone afterwards, so it is looked up only below. This
    // answer is returned even if the extra handling fails.
    const LRESULT answer = DefSubclassProc(window, message, wparam, lparam);
    CatchFailure([&] {
        Button* b = ButtonOf(window);
        if (!b) return;
        switch (message) {
            case WM_MOUSEMOVE:
                Apply(window, b->behaviour.PointerMoved());
                break;
            case WM_MOUSELEAVE:
                Apply(window, b->behaviour.PointerLeft());
                break;
            case WM_SYSCOLORCHANGE:
            case WM_THEMECHANGED:
                InvalidateRect(window, nullptr, FALSE);
                break;
            default:
                break;
        }
    });
    return answer;
}

void RegisterButtonClass() {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);  // the tooltip class; without it the button shows no tooltip
    WNDCLASSEXW existing{sizeof existing};
    if (GetClassInfoExW(ThisModule(), kThemedButtonClass, &existing)) return;
    WNDCLASSEXW windowClass{sizeof windowClass};
    // Without this style the second press of a double click would come as another WM_LBUTTONDOWN
    // and DoubleClick would not be reached.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = ButtonProc;
    windowClass.hInstance = ThisModule();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);  // a shared system cursor
    windowClass.lpszClassName = kThemedButtonClass;
    // The class may have been registered by another thread since the check above, which is just as
    // good.
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        ThrowLastError(L"RegisterClassExW(themed button)");
}

}  // namespace

HWND CreateThemedButton(HWND parent, int id, const RECT& place, const ThemedButtonLook& look, HFONT font) {
    RegisterButtonClass();
    auto button = std::make_unique<Button>();
    button->look = look;
    button->font = font;
    button->behaviour.SetToggle(look.toggle);
    // Only the size is raised, not the position: a 10-pixel width becomes 20, and so does a
    // reversed rectangle's negative one.
    const int width = std::max<int>(place.right - place.left, kMinimumPixels);
    const int height = std::max<int>(place.bottom - place.top, kMinimumPixels);
    // The unique_ptr still holds the Button here, so a throw frees it. Messages sent during
    // creation find no Button and get default handling.
    HWND window = ThrowLastErrorIfNull(
        CreateWindowExW(0, kThemedButtonClass, look.caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP, place.left,
                        place.top, width, height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        ThisModule(), nullptr),
        L"CreateWindowEx(themed button)");
    Button* b = button.release();  // the window owns it from here and deletes it at WM_NCDESTROY
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(b));
    // Without the subclass there is no pointer tracking: no hot look, and a mouse release never
    // clicks (Space still does).
    b->subclassed = SetWindowSubclass(window, WatchProc, kSubclassId, 0) != FALSE;
    b->behaviour.SetTrackingAvailable(b->subclassed);
    // The WM_SIZE sent during creation came before the Button was attached, so the first shape is
    // set here.
    SetButtonRegion(window, *b);
    return window;
}

int32_t ThemedButtonState(HWND button) {
    const Button* b = ButtonOf(button);
    return b ? b->behaviour.State() : 0;
}

bool ThemedButtonValue(HWND button) {
    const Button* b = ButtonOf(button);
    return b && b->behaviour.Value();
}

HWND ThemedButtonTooltip(HWND button) {
    const Button* b = ButtonOf(button);
    return b ? b->tooltip.get() : nullptr;
}

}  // namespace pelmora
