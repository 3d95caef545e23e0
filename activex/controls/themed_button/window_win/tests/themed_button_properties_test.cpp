// The themed button's properties under a host: a new button and a loaded one, what setting each
// kind of property does to the window, the host's notifications (default button, access key,
// design mode, hiding), the tracker that tells of the pointer leaving, and the tooltip text the
// host keeps for the button.
#include <windows.h>

#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "activex/controls/drawing/raster_canvas.h"
#include "activex/controls/drawing_win/system_colours.h"
#include "activex/controls/subclass_engine_win/own_subclass.h"
#include "activex/controls/themed_button/face/button_repaint.h"
#include "activex/controls/themed_button/window_win/pointer_leave_tracker.h"
#include "activex/controls/themed_button/window_win/themed_button.h"
#include "activex/core/general_win/message_pump.h"
#include "common/win/module.h"
#include "common/win/owners.h"
#include "tests/support/test_window.h"

using namespace pelmora;

namespace {

// HostProc compares against this id, so messages about other children are not recorded.
constexpr int kButtonId = 9;
// 97 by 28 pixels, the size at which the default frame test draws its own face for comparison.
constexpr RECT kPlace{20, 30, 20 + 97, 30 + 28};

// Global because HostProc is a plain callback with no way to the fixture; SetUp empties both
// before each test that uses it.
std::vector<WORD> g_commands;
std::vector<std::wstring> g_notices;

// Records what the button tells its host: the code in the high word of WM_COMMAND and the property
// name in each change notice. Every message still goes on to DefWindowProcW.
LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_COMMAND && LOWORD(wparam) == kButtonId) g_commands.push_back(HIWORD(wparam));
    if (message == WM_NOTIFY) {
        // Other senders use WM_NOTIFY too, so only the header is read until its code and id show
        // that a name follows.
        const auto* notice = reinterpret_cast<const ThemedButtonPropertyNotice*>(lparam);
        if (notice->header.code == kThemedButtonPropertyChanged && notice->header.idFrom == kButtonId)
            g_notices.push_back(notice->name);
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

// The set the capture prompt stores for its start button.
PropertySet StartButtonSet() {
    // Properties left out here, such as Enabled and the tooltip's background colour, take their
    // defaults when the set is loaded.
    PropertySet set;
    set.Write(L"Icon", StoredPicture{});
    set.Write(L"Style", 5);
    set.Write(L"Caption", std::wstring(L"Capture"));
    set.Write(L"ToolTipText", std::wstring());
    set.Write(L"ToolTipTitle", std::wstring());
    set.Write(L"ToolTipIcon", 0);
    set.Write(L"ToolTipType", 1);
    set.Write(L"ttForeColor", 0);
    set.Write(L"Font", StoredFont{L"Tahoma", 90000, 400, 0});
    set.Write(L"MaskColor", 0);
    set.Write(L"RoundedBordersByTheme", false);
    return set;
}

// A missing name answers a text that no test expects, so the comparison fails with a readable
// value instead of a null dereference.
PropertyValue ValueOfStored(const PropertySet& set, const wchar_t* name) {
    const PropertyValue* found = set.Find(name);
    return found ? *found : PropertyValue(std::wstring(L"<missing>"));
}

// The answers of a system whose user32 has no TrackMouseEvent (as Windows 95's); everything else
// as this system answers it.
bool WithoutSystemTracker(const char* function, const wchar_t* library) {
    // Export names are case-sensitive and library names are not, hence the two kinds of
    // comparison. Only this pair is denied, so _TrackMouseEvent in Comctl32 can still be found.
    if (strcmp(function, "TrackMouseEvent") == 0 && _wcsicmp(library, L"User32") == 0) return false;
    return HasExportedFunction(function, library);
}

bool ExportsNothing(const char*, const wchar_t*) { return false; }

// Changes nothing about the window; it serves where only the success or refusal of the
// installation matters.
LRESULT CALLBACK PassOn(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
    return DefSubclassProc(window, message, wparam, lparam);
}

// Gives each test a visible host and collects the log entries of its button. The host is topmost
// because Input moves the real pointer: another window lying over the button would make the system
// report that the pointer had left.
class ThemedButtonProperties : public ::testing::Test {
protected:
    void SetUp() override {
        host = test::MakeTestWindow(L"PelmoraThemedButtonPropertiesHost", HostProc, WS_EX_TOPMOST,
                                    WS_POPUP | WS_VISIBLE, L"host", {100, 100, 400, 300});
        // A fatal failure in SetUp keeps the test body from running without a host.
        ASSERT_TRUE(host);
        g_commands.clear();
        g_notices.clear();
    }

    // A new button with the set loaded, as the host makes it at run time.
    HWND Loaded(const PropertySet& set, bool userMode = true) {
        HWND button = CreateNewThemedButton(host.get(), kButtonId, kPlace, L"cmdOk", userMode);
        // Loading is the step that subclasses the window, so a refusal ends up in the fixture's
        // log.
        LoadThemedButton(button, set, [this](const std::wstring& entry) { log.push_back(entry); });
        UpdateWindow(host.get());
        return button;
    }

    // The pointer over the button, then `messages` posted there, then the queue pumped.
    static void Input(HWND button, std::vector<UINT> messages, WPARAM key = VK_SPACE) {
        // A point inside the 97 by 28 button in client coordinates. SetCursorPos needs screen
        // coordinates, while the mouse messages below carry the client pair.
        POINT at{40, 14};
        ClientToScreen(button, &at);
        SetCursorPos(at.x, at.y);
        for (UINT message : messages) {
            // Key messages carry the key in wparam. Mouse messages carry the held buttons there,
            // which is the left one for a press and none for a move or release, with the position
            // in lparam.
            if (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSCHAR)
                PostMessageW(button, message, key, 0);
            else
                PostMessageW(button, message, message == WM_LBUTTONDOWN ? MK_LBUTTON : 0, MAKELPARAM(40, 14));
        }
        WaitMilliseconds(100);
    }

    static size_t Count(WORD code) {
        size_t n = 0;
        // The comparison yields 0 or 1, so adding it counts the matches.
        for (WORD c : g_commands) n += c == code;
        return n;
    }

    static PropertyValue Get(HWND button, ButtonProperty which) {
        const std::optional<PropertyValue> value = GetThemedButtonProperty(button, which);
        // ASSERT cannot be used in a function that returns a value. The text answered below makes
        // the caller's comparison fail as well.
        EXPECT_TRUE(value.has_value());
        return value ? *value : PropertyValue(std::wstring(L"<none>"));
    }

    // Destroying the host destroys its child windows too, so most tests keep the button as a plain
    // HWND.
    UniqueWindow host;
    std::vector<std::wstring> log;
};

}  // namespace

TEST_F(ThemedButtonProperties, ANewButtonTracksThePointerOnlyOnceItsSetIsLoaded) {
    HWND button = CreateNewThemedButton(host.get(), kButtonId, kPlace, L"cmdOk");
    EXPECT_EQ(Get(button, ButtonProperty::kCaption), PropertyValue(std::wstring(L"cmdOk")));
    EXPECT_EQ(Get(button, ButtonProperty::kStyle), PropertyValue(0));
    EXPECT_FALSE(ThemedButtonTracksPointer(button));
    // The same input is repeated after loading, so the difference in the counts comes from loading
    // alone.
    Input(button, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(Count(kThemedButtonMouseEnter), 0u) << "no hover before loading";
    EXPECT_EQ(Count(kThemedButtonClick), 0u) << "a mouse release never clicks without tracking";

    LoadThemedButton(button, StartButtonSet(), [this](const std::wstring& entry) { log.push_back(entry); });
    EXPECT_TRUE(ThemedButtonTracksPointer(button));
    EXPECT_TRUE(log.empty());
    wchar_t text[64] = {};
    GetWindowTextW(button, text, 64);
    EXPECT_STREQ(text, L"Capture");
    EXPECT_EQ(Get(button, ButtonProperty::kStyle), PropertyValue(5));
    // The stored set has no such entry, so loading fills in the system's colour, where a new
    // record would hold 0.
    EXPECT_EQ(Get(button, ButtonProperty::kToolTipBackColor),
              PropertyValue(static_cast<int32_t>(CurrentSystemColours().tooltipBack)));
    EXPECT_EQ(Get(button, ButtonProperty::kFont), PropertyValue(StoredFont{L"Tahoma", 90000, 400, 0}));
    // GetWindowRgn copies into a region that must exist already; ERROR would mean that the window
    // has no region of its own.
    UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(button, shape.get()), ERROR);
    EXPECT_FALSE(PtInRegion(shape.get(), 0, 0)) << "the notched corner of the loaded style";

    // Drops whatever was recorded before loading, so the counts below start from 0.
    g_commands.clear();
    Input(button, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    EXPECT_EQ(Count(kThemedButtonMouseEnter), 1u);
    EXPECT_EQ(Count(kThemedButtonClick), 1u);

    // It saves what it loaded, except a value equal to its default: the stored black tooltip text
    // is left out where black is the system's tooltip text colour.
    const PropertySet saved = SaveThemedButton(button);
    const PropertySet loaded = StartButtonSet();
    // Built in the order of the loaded set, because the comparison covers the position of each
    // entry as well as its value.
    PropertySet expected;
    for (const auto& [name, value] : loaded.Entries())
        if (name != L"ttForeColor" || CurrentSystemColours().tooltipText != 0) expected.Write(name, value);
    EXPECT_EQ(saved.Entries(), expected.Entries());

    // Loading again finds the subclass in place: logged, and the button still tracks.
    LoadThemedButton(button, saved, [this](const std::wstring& entry) { log.push_back(entry); });
    // Fatal, so that log[0] is not read from an empty vector. A count of 1 also means that the
    // first load added nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], L"ucButton.sc_Subclass: Window handle is already subclassed");
    EXPECT_TRUE(ThemedButtonTracksPointer(button));
}

TEST(PointerLeaveTracker, IsTheSystemsElseTheCommonControlsElseNone) {
    using Source = PointerLeaveTracker::Source;
    // The three queries take away one source after another, which walks the constructor through
    // each of its outcomes.
    struct Case {
        const char* name;
        ExportQuery exports;
        Source source;
    } const cases[] = {
        {"this system", HasExportedFunction, Source::kSystem},
        {"user32 without it", WithoutSystemTracker, Source::kCommonControls},
        {"neither", ExportsNothing, Source::kNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PointerLeaveTracker tracker(c.exports);
        EXPECT_EQ(tracker.source(), c.source);
        if (c.source == Source::kNone) {
            // With no source the handle is not passed to the system at all, so null will do.
            EXPECT_FALSE(tracker.TrackLeave(nullptr));
        }
    }
}

// Where user32 has no tracker of its own, the common controls' one tells the button that the
// pointer left: the hot look ends and the host hears of it, with nothing posted by the test.
TEST_F(ThemedButtonProperties, WithoutTheSystemsTrackerTheCommonControlsOneSeesThePointerLeave) {
    HWND button = CreateNewThemedButton(host.get(), kButtonId, kPlace, L"cmdOk");
    // Called directly rather than through Loaded, which has no parameter for the export query.
    LoadThemedButton(
        button, StartButtonSet(), [this](const std::wstring& entry) { log.push_back(entry); }, WithoutSystemTracker);
    UpdateWindow(host.get());
    ASSERT_TRUE(ThemedButtonTracksPointer(button));
    // A single move is enough: the entry it causes has to arm the tracker for the leave awaited
    // below.
    Input(button, {WM_MOUSEMOVE});
    EXPECT_EQ(Count(kThemedButtonMouseEnter), 1u);
    EXPECT_EQ(ThemedButtonState(button), kStateHot);

    SetCursorPos(0, 0);  // off the button and its host
    // The system decides when the leave message comes. The loop allows up to 100 waits of 100 ms,
    // about 10 seconds, and ends as soon as one leave is counted.
    for (int wait = 0; wait < 100 && Count(kThemedButtonMouseLeave) == 0; ++wait) WaitMilliseconds(100);
    EXPECT_EQ(Count(kThemedButtonMouseLeave), 1u);
    EXPECT_EQ(ThemedButtonState(button), kStateNormal);
    EXPECT_TRUE(log.empty());
}

TEST_F(ThemedButtonProperties, RefusedSubclassesAreLoggedWithTheirReason) {
    struct Case {
        const char* name;
        HWND window;
        bool already;
        const wchar_t* entry;
    };
    // Created only to be destroyed again, which gives a handle value that once named a real
    // window.
    UniqueWindow gone(
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, host.get(), nullptr, ThisModule(), nullptr));
    // Copied before reset(), after which the owner no longer has the handle.
    const HWND goneHandle = gone.get();
    gone.reset();
    UniqueWindow mine(
        CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, host.get(), nullptr, ThisModule(), nullptr));
    // The desktop window belongs to the system's own process.
    DWORD desktopProcess = 0;
    GetWindowThreadProcessId(GetDesktopWindow(), &desktopProcess);
    // Guards the "another process" row: if the desktop window belonged to this process, the row
    // would not reach the refusal it is meant to show.
    ASSERT_NE(desktopProcess, GetCurrentProcessId());
    const Case cases[] = {
        {"destroyed window", goneHandle, false, L"ucButton.sc_Subclass: Invalid window handle"},
        {"no window", nullptr, false, L"ucButton.sc_Subclass: Invalid window handle"},
        {"another process", GetDesktopWindow(), false,
         L"ucButton.sc_Subclass: Window handle belongs to another process"},
        {"twice", mine.get(), true, L"ucButton.sc_Subclass: Window handle is already subclassed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each row, so a size of 1 means exactly one entry for this refusal.
        std::vector<std::wstring> entries;
        EXPECT_FALSE(SubclassOwnWindow(c.window, PassOn, 1, c.already, L"ucButton",
                                       [&](const std::wstring& entry) { entries.push_back(entry); }));
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0], c.entry);
    }
    std::vector<std::wstring> entries;
    // The window refused in the "twice" row is accepted once the flag is false. Nothing had
    // subclassed it before, so the flag alone caused that refusal.
    EXPECT_TRUE(SubclassOwnWindow(mine.get(), PassOn, 1, false, L"ucButton",
                                  [&](const std::wstring& entry) { entries.push_back(entry); }));
    EXPECT_TRUE(entries.empty());
    // PassOn does not remove itself when the window goes, so it is taken off before `mine`
    // destroys the window.
    RemoveWindowSubclass(mine.get(), PassOn, 1);
}

TEST_F(ThemedButtonProperties, AStoredSetWithEnabledOffGivesADisabledButton) {
    PropertySet set = StartButtonSet();
    set.Write(L"Enabled", false);
    HWND button = Loaded(set);
    EXPECT_FALSE(IsWindowEnabled(button));
    EXPECT_EQ(Get(button, ButtonProperty::kEnabled), PropertyValue(false));
    // Disabling a window stops the input that the system routes to it, but not messages posted
    // straight to it. These do arrive, so the button itself has to ignore them.
    Input(button, {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_KEYDOWN, WM_KEYUP});
    // BM_CLICK stands for the access key here, as it is what a dialog sends when the key matches.
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Count(kThemedButtonClick), 0u) << "neither the mouse, Space nor the access key clicks";
    RefreshThemedButton(button);
    EXPECT_EQ(ThemedButtonState(button), kStateDisabled);

    // Enabled again through its property: the window follows, the host is told.
    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kEnabled, true));
    EXPECT_TRUE(IsWindowEnabled(button));
    // The comparison covers the whole list, so it also shows that loading the set sent no notice.
    EXPECT_EQ(g_notices, std::vector<std::wstring>{L"Enabled"});
    // The same Space press that did nothing while the button was disabled.
    Input(button, {WM_KEYDOWN, WM_KEYUP});
    EXPECT_EQ(Count(kThemedButtonClick), 1u);
}

TEST_F(ThemedButtonProperties, SettersTellTheHostAndReshapeTheButton) {
    HWND button = Loaded(StartButtonSet());
    // The ampersand marks the access key and has to stay in the window's text, where a dialog's
    // keyboard handling looks for it.
    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kCaption, std::wstring(L"&Start")));
    wchar_t text[64] = {};
    GetWindowTextW(button, text, 64);
    EXPECT_STREQ(text, L"&Start");

    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kStyle, 0));
    UpdateWindow(button);
    UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
    ASSERT_NE(GetWindowRgn(button, shape.get()), ERROR);
    // Under the loaded style 5 this corner lies outside the region, so finding it inside shows
    // that the shape was rebuilt.
    EXPECT_TRUE(PtInRegion(shape.get(), 0, 0)) << "style 0 is a plain rectangle";

    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kRightToLeft, true));
    EXPECT_EQ(Get(button, ButtonProperty::kRightToLeft), PropertyValue(true));
    // The getter answers a boolean, but the saved set holds the number the record keeps: -1 for
    // on.
    EXPECT_EQ(ValueOfStored(SaveThemedButton(button), L"bRTLText"), PropertyValue(-1));

    // Wrong kinds change nothing and tell nobody.
    EXPECT_FALSE(SetThemedButtonProperty(button, ButtonProperty::kStyle, std::wstring(L"5")));
    EXPECT_FALSE(SetThemedButtonProperty(button, ButtonProperty::kIconSize, 40000));
    EXPECT_EQ(Get(button, ButtonProperty::kStyle), PropertyValue(0));
    // Three sets succeeded and left three names in their order; the two refused ones in between
    // added none.
    EXPECT_EQ(g_notices, (std::vector<std::wstring>{L"Caption", L"Style", L"bRTLText"}));

    // The pointer shape shows while the pointer is over the button.
    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kMousePointer, 2));
    // Sent directly, so the result does not depend on where the real pointer is. HTCLIENT in the
    // low word says that it is over the client area.
    SendMessageW(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    // System cursors are shared, so loading one again gives the same handle and the handles can be
    // compared.
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));

    // A toggle through its properties: the value set by the host is drawn pressed.
    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kButtonType, 1));
    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kValue, true));
    RefreshThemedButton(button);
    EXPECT_EQ(ThemedButtonState(button), kStatePressed);
    EXPECT_TRUE(ThemedButtonValue(button));

    // The host is a window of another class: the getter and the setter must turn it down rather
    // than treat it as a button.
    EXPECT_FALSE(GetThemedButtonProperty(host.get(), ButtonProperty::kStyle).has_value()) << "not a themed button";
    EXPECT_FALSE(SetThemedButtonProperty(host.get(), ButtonProperty::kStyle, 1));
}

TEST_F(ThemedButtonProperties, TheAccessKeyClicksAndFlipsAToggle) {
    // The click count runs on through this test without being cleared: 1 after Alt+G, 2 after the
    // dialog's handling, then 3 and 4 for the two clicks on the toggle.
    PropertySet set = StartButtonSet();
    set.Write(L"Caption", std::wstring(L"&Go"));
    HWND button = Loaded(set);
    Input(button, {WM_SYSCHAR}, L'x');
    EXPECT_EQ(Count(kThemedButtonClick), 0u) << "another key";
    Input(button, {WM_SYSCHAR}, L'g');
    EXPECT_EQ(Count(kThemedButtonClick), 1u) << "Alt+G, either case";

    // A dialog's keyboard handling finds the key in the caption and clicks the button.
    MSG alt{host.get(), WM_SYSCHAR, L'G', 0};
    EXPECT_TRUE(IsDialogMessageW(host.get(), &alt));
    EXPECT_EQ(Count(kThemedButtonClick), 2u);

    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kButtonType, 1));
    // The first click turns the toggle on and the second turns it off, and each must report a
    // click of its own.
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Count(kThemedButtonClick), 3u);
    EXPECT_TRUE(ThemedButtonValue(button));
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Count(kThemedButtonClick), 4u) << "the access key clicks in both directions";
    EXPECT_FALSE(ThemedButtonValue(button));
}

TEST_F(ThemedButtonProperties, ShownAsTheDefaultButtonItDrawsTheDefaultFrame) {
    PropertySet set = StartButtonSet();
    // The comparison face below is drawn in style 0, so the button cannot keep the set's style 5.
    set.Write(L"Style", 0);
    HWND button = Loaded(set);
    const SystemColours system = CurrentSystemColours();
    // Draws the same face off screen, with the button's size, style and system colours, and
    // returns the pixel on the left edge at half height (28 / 2 = 14).
    auto expected = [&](bool asDefault) {
        RasterCanvas face(97, 28, system.buttonFace, system);
        FaceInputs in;
        in.style = 0;
        in.displayAsDefault = asDefault;
        in.system = system;
        RepaintFace(face, in, RepaintConditions{});
        return face.At(0, 14);
    };
    // If both frames gave the same colour here, the pixel checks below could not tell one from the
    // other.
    ASSERT_NE(expected(true), expected(false)) << "the frame shows on the left edge";
    EXPECT_EQ(SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON, 0);
    // On first and then off, so that the frame must also disappear again. The dialog code has to
    // follow the same change, since dialogs read it to find the default button.
    for (bool asDefault : {true, false}) {
        SCOPED_TRACE(asDefault);
        SendMessageW(button, BM_SETSTYLE, asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
        RefreshThemedButton(button);
        WindowDc dc(button);
        EXPECT_EQ(GetPixel(dc.get(), 0, 14), expected(asDefault));
        EXPECT_EQ((SendMessageW(button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) != 0, asDefault);
    }
}

TEST_F(ThemedButtonProperties, WhileTheHostIsDesignedItNeverTracksAndDrawsHot) {
    // The drawn state is checked before any pointer input: hot for style 0, normal for style 5.
    struct Case {
        int32_t style;
        int32_t drawnState;
    } const cases[] = {{0, kStateHot}, {5, kStateNormal}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        PropertySet set = StartButtonSet();
        set.Write(L"Style", c.style);
        // Destroyed at the end of each pass; otherwise the second button would share its place and
        // id with the first.
        UniqueWindow owned(Loaded(set, false));
        HWND button = owned.get();
        EXPECT_FALSE(ThemedButtonTracksPointer(button));
        RefreshThemedButton(button);
        EXPECT_EQ(ThemedButtonState(button), c.drawnState);
        // Keeps codes from the previous pass out of this one's count.
        g_commands.clear();
        Input(button, {WM_MOUSEMOVE});
        EXPECT_EQ(Count(kThemedButtonMouseEnter), 0u);
        EXPECT_EQ(ThemedButtonTooltip(button), nullptr);
    }
    EXPECT_TRUE(log.empty()) << "nothing was refused: nothing was tried";
}

TEST_F(ThemedButtonProperties, TheHostsTooltipTextIsBlankOnlyWhileTheButtonShowsIt) {
    PropertySet set = StartButtonSet();
    set.Write(L"ToolTipText", std::wstring(L"Starts the capture"));
    HWND button = Loaded(set);
    EXPECT_EQ(ThemedButtonHostTooltipText(button), L"Starts the capture");

    Input(button, {WM_MOUSEMOVE});
    HWND tip = ThemedButtonTooltip(button);
    // Fatal, because the text is asked of this window below.
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(ThemedButtonHostTooltipText(button), L"");
    wchar_t shown[64] = {};
    // A tool is identified by its window and its id, and the id stays 0 here. The tooltip writes
    // the text into the buffer behind lpszText, and the 64 passed as wparam is that buffer's
    // length.
    TTTOOLINFOW tool{sizeof tool};
    tool.hwnd = button;
    tool.lpszText = shown;
    SendMessageW(tip, TTM_GETTEXTW, 64, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(shown, L"Starts the capture");

    // Set while shown: the tooltip takes the new text; the host gets it back at the leave.
    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kToolTipText, std::wstring(L"Go")));
    // The new text does not reach the host yet, because the button still holds it.
    EXPECT_EQ(ThemedButtonHostTooltipText(button), L"");
    ASSERT_NE(ThemedButtonTooltip(button), nullptr);
    EXPECT_EQ(Get(button, ButtonProperty::kToolTipText), PropertyValue(std::wstring(L"Go")));
    // Posted by hand, so the button handles a leave while the real pointer stays where it is.
    PostMessageW(button, WM_MOUSELEAVE, 0, 0);
    WaitMilliseconds(50);
    EXPECT_EQ(ThemedButtonHostTooltipText(button), L"Go");
    EXPECT_EQ(ThemedButtonTooltip(button), nullptr);
    EXPECT_EQ(ValueOfStored(SaveThemedButton(button), L"ToolTipText"), PropertyValue(std::wstring(L"Go")));

    // Set while the pointer is away: the host's text follows, no tooltip window appears.
    ASSERT_TRUE(SetThemedButtonProperty(button, ButtonProperty::kToolTipText, std::wstring(L"Later")));
    EXPECT_EQ(ThemedButtonHostTooltipText(button), L"Later");
    EXPECT_EQ(ThemedButtonTooltip(button), nullptr);

    // Hidden while the pointer is over it: the text comes back to the host.
    Input(button, {WM_MOUSEMOVE});
    EXPECT_EQ(ThemedButtonHostTooltipText(button), L"");
    // The test posts no leave message here, so hiding by itself must give the text back. That text
    // is "Later", which the button took over at the entry just before.
    ShowWindow(button, SW_HIDE);
    EXPECT_EQ(ThemedButtonHostTooltipText(button), L"Later");
}

TEST_F(ThemedButtonProperties, OpeningAMissingLinkAnswersTheShellsError) {
    HWND button = Loaded(StartButtonSet());
    wchar_t folder[MAX_PATH] = {};
    ASSERT_NE(GetTempPathW(MAX_PATH, folder), 0u);
    // GetTempPathW ends its answer with a backslash, so the name can be appended directly. The
    // folder is the system's temporary one, which leaves the file as the missing part.
    const std::wstring missing = std::wstring(folder) + L"no such file here.txt";
    const int32_t result = OpenThemedButtonLink(button, missing);
    // By the shell's convention a result above 32 means success and lower values are error codes.
    // 0 is one of them too, for lack of memory or resources, so the next check rules it out as the
    // reason.
    EXPECT_LE(result, 32) << "nothing was opened";
    EXPECT_GT(result, 0);
}
