// traydesk under Wine, driven as a user and the notification area would drive it: the entry mode
// without config.ini, the login page with the machine code, bad config.ini contents, the OK
// button, hiding to and coming back from the notification area, the tray menu, a second start.
#include <gtest/gtest.h>

#include <windows.h>
#include <psapi.h>

#include <cwctype>
#include <iterator>
#include <memory>
#include <string>

#include "client/login/login_url.h"
#include "client/machine_code/machine_code.h"
#include "client/machine_code_win/mac_address.h"
#include "client/shell/form_layout.h"
#include "client/shell/shell_contract.h"
#include "client/shell/shell_texts.h"
#include "client/shell/window_rules.h"
#include "client/tests_win/traydesk_driver.h"
#include "common/win/owners.h"
#include "common/win/win_text.h"

namespace pelmora::traydesk {
namespace {

using namespace testing;

std::string Narrow(const std::wstring& text) { return WideToUtf8(text); }

// config.ini as a single-byte file, as an administrator's editor writes it.
std::string AnsiConfig(const std::string& address) { return "[crm]\r\nurl=" + address + "\r\n"; }

// config.ini in UTF-16 with its byte-order mark.
std::string Utf16Config(const std::wstring& address) {
    const std::wstring text = L"\xFEFF[crm]\r\nurl=" + address + L"\r\n";
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
}

// The code the running computer sends, worked out here from the same MAC address.
std::wstring ExpectedCode() { return LoginCodeOf(MakeMachineCode(GetMacAddress())); }

bool IsShown(HWND window, int id) { return IsWindowVisible(Control(window, id)) != FALSE; }

void PostCommand(HWND window, TrayCommand command) {
    PostMessageW(window, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

void PostTrayClick(HWND window, UINT mouseMessage) {
    PostMessageW(window, kTrayCallbackMessage, 0, static_cast<LPARAM>(mouseMessage));
}

// Under Wine without a window manager, maximising or restoring a window that X is to manage stays
// a request that nobody carries out on the display (Windows itself has no such state). The test
// prefix lets Wine place traydesk's windows itself, for the program's name only, so that the
// screen shows what the window's state says.
class WindowsPlacedByWine : public ::testing::Environment {
public:
    void SetUp() override {
        UniqueRegKey key;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\AppDefaults\\traydesk.exe\\X11 Driver", 0,
                                  nullptr, 0, KEY_SET_VALUE, nullptr, key.out(), nullptr),
                  ERROR_SUCCESS);
        const wchar_t no[] = L"N";
        ASSERT_EQ(RegSetValueExW(key.get(), L"Managed", 0, REG_SZ, reinterpret_cast<const BYTE*>(no), sizeof no),
                  ERROR_SUCCESS);
    }
};
const auto* const kWindowsPlacedByWine = ::testing::AddGlobalTestEnvironment(new WindowsPlacedByWine);

class Traydesk : public ::testing::Test {
protected:
    void SetUp() override {
        // Only one traydesk can run: one left by a test that failed would take this test's place.
        ASSERT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr) << "a traydesk is still running";
    }

    std::unique_ptr<RunningProgram> Start(const char* program = TRAYDESK_RECORDING_EXE) {
        return std::make_unique<RunningProgram>(folder_.CopyProgram(program));
    }

    // Waits until the window shows the entry mode: visible, normal, the address box shown.
    static bool InEntryMode(HWND window) {
        return IsWindowVisible(window) && !IsZoomed(window) && !IsIconic(window) && IsShown(window, kAddressEditId) &&
               IsShown(window, kOkButtonId) && IsShown(window, kAddressLabelId);
    }
    static bool InBrowserMode(HWND window) {
        return IsWindowVisible(window) && IsZoomed(window) && !IsShown(window, kAddressEditId) &&
               !IsShown(window, kOkButtonId) && !IsShown(window, kAddressLabelId);
    }

    TestFolder folder_{Utf8ToWide(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(Traydesk, WithoutConfigTheAddressEntryShowsAtItsDesignSize) {
    auto program = Start(TRAYDESK_EXE);  // the program itself: its browser is never made here
    const HWND window = program->MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    EXPECT_EQ(TextOf(Control(window, kAddressEditId)), L"http://");
    EXPECT_EQ(TextOf(window), kWindowCaption);
    EXPECT_FALSE(WaitForMessageBox(program->id(), 0).has_value());  // no message on a first start
    RECT client = {};
    GetClientRect(window, &client);
    const Placement design = ToPixels(kFormDesign, 96);
    EXPECT_EQ(client.right, design.width);
    EXPECT_EQ(client.bottom, design.height);
    EXPECT_TRUE(TopWindowsOf(program->id(), L"Shell Embedding").empty());
    EXPECT_TRUE(TrayIconShown(window));

    // The window's background has been drawn on the screen before the picture is taken.
    RECT outer = {};
    GetWindowRect(window, &outer);
    POINT inside = {8, client.bottom - 8};
    ClientToScreen(window, &inside);
    EXPECT_TRUE(WaitFor([&] { return ScreenPixel(inside.x, inside.y) == GetSysColor(COLOR_BTNFACE); }));
    EXPECT_FALSE(SaveScreenshot(L"address-entry").empty());
    EXPECT_FALSE(folder_.Exists(L"config.ini"));
}

// Each control of the entry mode is a window that paints its whole rectangle: none may reach into
// another. On the screen the address box keeps its whole left border, in the colour of its top one.
TEST_F(Traydesk, TheEntryModesControlsLeaveEachOtherWhole) {
    auto program = Start(TRAYDESK_EXE);
    const HWND window = program->MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    const int ids[] = {kAddressLabelId, kAddressEditId, kOkButtonId, kExampleLabelId};
    for (size_t i = 0; i < std::size(ids); ++i) {
        for (size_t j = i + 1; j < std::size(ids); ++j) {
            RECT a = {}, b = {}, shared = {};
            ASSERT_TRUE(GetWindowRect(Control(window, ids[i]), &a));
            ASSERT_TRUE(GetWindowRect(Control(window, ids[j]), &b));
            EXPECT_FALSE(IntersectRect(&shared, &a, &b)) << "controls " << ids[i] << " and " << ids[j];
        }
    }

    RECT box = {};
    ASSERT_TRUE(GetWindowRect(Control(window, kAddressEditId), &box));
    const auto borderWhole = [&] {
        const COLORREF border = ScreenPixel((box.left + box.right) / 2, box.top);
        if (border == CLR_INVALID || border == GetSysColor(COLOR_BTNFACE)) return false;
        for (int y = box.top; y < box.bottom - 1; ++y) {  // the bottom corner belongs to the bottom border
            if (ScreenPixel(box.left, y) != border) return false;
        }
        return true;
    };
    EXPECT_TRUE(WaitFor(borderWhole, 5000));
}

// The program asks for the current common controls and lays itself out at the system's DPI, so
// that the system neither draws the old controls nor enlarges a blurred 96-DPI picture of it.
// Wine gives every program the system's DPI and says the same of every other program's window,
// so the DPI awareness is read as the system reads it: from the program's activation context.
TEST_F(Traydesk, TheProgramIsDpiAwareWithTheCurrentCommonControls) {
    const std::wstring program = folder_.CopyProgram(TRAYDESK_EXE);
    ACTCTXW declaration = {};
    declaration.cbSize = sizeof declaration;
    declaration.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    declaration.lpSource = program.c_str();
    declaration.lpResourceName = MAKEINTRESOURCEW(1);  // a program's manifest
    const UniqueActivationContext context(CreateActCtxW(&declaration));
    ASSERT_TRUE(context) << "the program has no manifest";
    using QuerySetting = BOOL(WINAPI*)(DWORD, HANDLE, const wchar_t*, const wchar_t*, wchar_t*, SIZE_T, SIZE_T*);
    const auto querySetting =
        reinterpret_cast<QuerySetting>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "QueryActCtxSettingsW"));
    ASSERT_TRUE(querySetting);
    wchar_t dpiAware[64] = {};
    SIZE_T written = 0;
    EXPECT_TRUE(querySetting(0, context.get(), nullptr, L"dpiAware", dpiAware, 64, &written));
    EXPECT_EQ(std::wstring(dpiAware), L"true");

    RunningProgram running(program);
    const HWND window = running.MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    const UniqueKernelHandle process(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, running.id()));
    ASSERT_TRUE(process);
    HMODULE modules[512] = {};
    DWORD bytes = 0;
    ASSERT_TRUE(EnumProcessModules(process.get(), modules, sizeof modules, &bytes));
    bool currentControls = false;
    for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 512; ++i) {
        wchar_t path[MAX_PATH] = {};
        if (!GetModuleFileNameExW(process.get(), modules[i], path, MAX_PATH)) continue;
        std::wstring lower = path;
        for (wchar_t& c : lower) c = towlower(c);
        if (lower.find(L"microsoft.windows.common-controls") != std::wstring::npos) currentControls = true;
    }
    EXPECT_TRUE(currentControls) << "the common controls of version 6 were not loaded";
}

TEST_F(Traydesk, StoredAddressOpensWithTheMachineCode) {
    struct Case {
        const char* name;
        std::string config;
        std::wstring before;  // the address up to the code
        std::wstring after;   // what follows the code
    };
    const std::wstring longPath = L"http://127.0.0.1:8080/" + std::wstring(400, L'p') + L"?a=1";
    const Case cases[] = {
        {"local address with a query", AnsiConfig("http://127.0.0.1:8080/crm/login?a=1"),
         L"http://127.0.0.1:8080/crm/login?a=1&mac=", L""},
        {"capitals, no query", AnsiConfig("HTTP://127.0.0.1/Index.asp"), L"HTTP://127.0.0.1/Index.asp?mac=", L""},
        {"secure, with a fragment", AnsiConfig("https://127.0.0.1/app#top"), L"https://127.0.0.1/app?mac=", L"#top"},
        {"Chinese path in UTF-16", Utf16Config(L"http://127.0.0.1/客户端/登录?用户=张三"),
         L"http://127.0.0.1/客户端/登录?用户=张三&mac=", L""},
        {"longer than 254 bytes, read whole", AnsiConfig(Narrow(longPath)), longPath + L"&mac=", L""},
    };
    const std::wstring code = ExpectedCode();
    ASSERT_EQ(code.size(), kLoginCodeLength);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeleteFileW(folder_.Path(L"navigations.txt").c_str());
        folder_.WriteBytes(L"config.ini", c.config);
        auto program = Start();
        const HWND window = program->MainWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(WaitFor([&] { return folder_.Navigations().size() == 1; }));
        EXPECT_EQ(folder_.Navigations().front(), c.before + code + c.after);
        EXPECT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
        EXPECT_TRUE(IsShown(window, kBrowserId));
        EXPECT_FALSE(WaitForMessageBox(program->id(), 0).has_value());
        if (&c == &cases[0]) {
            RECT client = {};
            GetClientRect(window, &client);
            POINT middle = {client.right / 2, client.bottom - 20};
            ClientToScreen(window, &middle);
            EXPECT_TRUE(WaitFor([&] { return ScreenPixel(middle.x, middle.y) == RGB(255, 255, 255); }));
            EXPECT_FALSE(SaveScreenshot(L"browser-mode").empty());
        }
        PostCommand(window, TrayCommand::kExit);
        EXPECT_EQ(program->WaitForExit(), 0u);
    }
}

TEST_F(Traydesk, BadConfigShowsTheAddressEntryAndLoadsNothing) {
    struct Case {
        const char* name;
        std::string config;
        std::wstring message;
        std::wstring boxText;
    };
    std::string binary = "MZ\x90";
    for (int i = 0; i < 600; ++i) binary += static_cast<char>((i * 37 + 11) % 256);
    const Case cases[] = {
        {"empty file", "", kStartWithHttpText, kMissingAddressText},
        {"not text", binary, kStartWithHttpText, kMissingAddressText},
        {"section without the key", "[crm]\r\nother=1\r\n", kStartWithHttpText, kMissingAddressText},
        {"control bytes in the value", AnsiConfig("http://127.0.0.1/\x01\x02\x7F"), kWriteCorrectAddressText,
         L"http://127.0.0.1/\x01\x02\x7F"},
        {"blank inside", AnsiConfig("http://127.0.0.1/a b?a=1"), kWriteCorrectAddressText, L"http://127.0.0.1/a b?a=1"},
        {"quotes", AnsiConfig("http://127.0.0.1/\"onload=\"alert(1)"), kWriteCorrectAddressText,
         L"http://127.0.0.1/\"onload=\"alert(1)"},
        {"script scheme", AnsiConfig("javascript:alert(document.cookie)"), kStartWithHttpText,
         L"javascript:alert(document.cookie)"},
        {"empty value", AnsiConfig(""), kWriteCorrectAddressText, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.WriteBytes(L"config.ini", c.config);
        auto program = Start();
        const HWND window = program->MainWindow();
        ASSERT_NE(window, nullptr);
        const auto box = WaitForMessageBox(program->id());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, c.message);
        EXPECT_TRUE(Answer(*box, IDOK));
        EXPECT_TRUE(WaitFor([&] { return InEntryMode(window); }));
        EXPECT_EQ(TextOf(Control(window, kAddressEditId)), c.boxText);
        EXPECT_FALSE(folder_.Exists(L"navigations.txt"));
        EXPECT_EQ(Control(window, kBrowserId), nullptr);  // the browser was never made
        PostCommand(window, TrayCommand::kExit);
        EXPECT_EQ(program->WaitForExit(), 0u);
    }
}

// Types an address into the entry box and presses OK.
void Submit(HWND window, const std::wstring& address) {
    SendMessageTimeoutW(Control(window, kAddressEditId), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(address.c_str()),
                        SMTO_ABORTIFHUNG, kPatience, nullptr);
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(kOkButtonId, BN_CLICKED),
                 reinterpret_cast<LPARAM>(Control(window, kOkButtonId)));
}

std::wstring StoredAddress(const TestFolder& folder) {
    wchar_t value[4096] = {};
    GetPrivateProfileStringW(L"crm", L"url", L"<none>", value, 4096, folder.Path(L"config.ini").c_str());
    return value;
}

TEST_F(Traydesk, OkSavesAGoodAddressAndOpensIt) {
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    // Letters that the ANSI code page of this session (1252) cannot hold: the file keeps them.
    const std::wstring address = L"http://127.0.0.1:8080/客户端?a=1";
    Submit(window, address);
    ASSERT_TRUE(WaitFor([&] { return folder_.Navigations().size() == 1; }));
    EXPECT_EQ(folder_.Navigations().front(), address + L"&mac=" + ExpectedCode());
    EXPECT_EQ(StoredAddress(folder_), address);
    EXPECT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
}

// The box opens with the caret after "http://": the host the user types follows the scheme, and
// Enter opens the address.
TEST_F(Traydesk, TypedHostFollowsTheSchemeAndEnterOpensIt) {
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    const HWND edit = Control(window, kAddressEditId);
    DWORD_PTR selection = 0;
    ASSERT_TRUE(SendMessageTimeoutW(edit, EM_GETSEL, 0, 0, SMTO_ABORTIFHUNG, kPatience, &selection));
    EXPECT_EQ(LOWORD(selection), 7);
    EXPECT_EQ(HIWORD(selection), 7);
    for (wchar_t c : std::wstring(L"crm.example.com")) PostMessageW(edit, WM_CHAR, c, 1);
    EXPECT_TRUE(WaitFor([&] { return TextOf(edit) == L"http://crm.example.com"; })) << Narrow(TextOf(edit));
    PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(edit, WM_KEYUP, VK_RETURN, 1);
    ASSERT_TRUE(WaitFor([&] { return folder_.Navigations().size() == 1; }));
    EXPECT_EQ(folder_.Navigations().front(), L"http://crm.example.com?mac=" + ExpectedCode());
    EXPECT_EQ(StoredAddress(folder_), L"http://crm.example.com");
    EXPECT_FALSE(WaitForMessageBox(program->id(), 0).has_value());
}

TEST_F(Traydesk, OkRefusesBadAddressesWithoutSavingThem) {
    struct Case {
        std::wstring typed;
        std::wstring message;
        std::wstring caption;
    };
    const Case cases[] = {
        {L"", kWriteCorrectAddressText, kAttentionCaption},
        {L"http://", kWriteCorrectAddressText, kAttentionCaption},
        {L"javascript:alert(1)", kStartWithHttpText, kApplicationTitle},
        {L"crm.example.com/login", kStartWithHttpText, kApplicationTitle},
        {L"http://127.0.0.1/a b", kWriteCorrectAddressText, kAttentionCaption},
        {L"http://127.0.0.1/'x'", kWriteCorrectAddressText, kAttentionCaption},
    };
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.typed));
        Submit(window, c.typed);
        const auto box = WaitForMessageBox(program->id());
        ASSERT_TRUE(box.has_value());
        EXPECT_EQ(box->text, c.message);
        EXPECT_EQ(box->caption, c.caption);
        EXPECT_TRUE(Answer(*box, IDOK));
        EXPECT_TRUE(InEntryMode(window));
        EXPECT_EQ(TextOf(Control(window, kAddressEditId)), c.typed);
        EXPECT_FALSE(folder_.Exists(L"config.ini"));
        EXPECT_FALSE(folder_.Exists(L"navigations.txt"));
    }
}

TEST_F(Traydesk, CloseHidesToTheNotificationAreaAndALeftClickBringsItBack) {
    folder_.WriteBytes(L"config.ini", AnsiConfig("http://127.0.0.1/crm?a=1"));
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
    EXPECT_TRUE(TrayIconShown(window));

    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
    EXPECT_FALSE(program->WaitForExit(0).has_value());  // still running, in the notification area
    EXPECT_TRUE(TrayIconShown(window));

    PostTrayClick(window, WM_LBUTTONUP);
    EXPECT_TRUE(WaitFor([&] { return InBrowserMode(window); }));  // shown again, maximised
    EXPECT_EQ(folder_.Navigations().size(), 1u);                  // the page was not loaded again

    // In the entry mode a hidden window comes back at its normal size.
    folder_.WriteBytes(L"config.ini", "");
    PostCommand(window, TrayCommand::kChangeAddress);
    auto confirm = WaitForMessageBox(program->id());
    ASSERT_TRUE(confirm.has_value());
    EXPECT_TRUE(Answer(*confirm, IDOK));
    ASSERT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
    PostTrayClick(window, WM_LBUTTONUP);
    EXPECT_TRUE(WaitFor([&] { return InEntryMode(window); }));
}

TEST_F(Traydesk, TheMenusExitRemovesTheIconAndEndsTheProgram) {
    folder_.WriteBytes(L"config.ini", AnsiConfig("http://127.0.0.1/crm?a=1"));
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
    PostMessageW(window, WM_CLOSE, 0, 0);  // hidden first: the menu works on a hidden window too
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));
    ASSERT_TRUE(TrayIconShown(window));

    PostCommand(window, TrayCommand::kExit);
    EXPECT_EQ(program->WaitForExit(), 0u);
    EXPECT_FALSE(TrayIconShown(window));
    EXPECT_EQ(FindWindowW(kMainWindowClass, nullptr), nullptr);
}

TEST_F(Traydesk, ARightClickPopsUpTheTrayMenu) {
    folder_.WriteBytes(L"config.ini", AnsiConfig("http://127.0.0.1/crm?a=1"));
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InBrowserMode(window); }));

    PostTrayClick(window, WM_RBUTTONUP);
    HWND menu = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        for (HWND shown : TopWindowsOf(program->id(), L"#32768"))
            if (IsWindowVisible(shown)) menu = shown;
        return menu != nullptr;
    }));
    PostMessageW(menu, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(menu); }));
    EXPECT_TRUE(InBrowserMode(window));  // the menu alone changes nothing
}

TEST_F(Traydesk, WindowCommandsOfTheTrayMenu) {
    folder_.WriteBytes(L"config.ini", AnsiConfig("http://127.0.0.1/crm?a=1"));
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
    PostCommand(window, TrayCommand::kMinimise);
    EXPECT_TRUE(WaitFor([&] { return IsIconic(window) != FALSE; }));
    PostCommand(window, TrayCommand::kRestore);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(window) && IsZoomed(window); }));  // back to maximised
    PostCommand(window, TrayCommand::kRestore);
    EXPECT_TRUE(WaitFor([&] { return !IsIconic(window) && !IsZoomed(window); }));
    PostCommand(window, TrayCommand::kMaximise);
    EXPECT_TRUE(WaitFor([&] { return IsZoomed(window) != FALSE; }));
}

TEST_F(Traydesk, ChangingTheAddressAsksFirst) {
    folder_.WriteBytes(L"config.ini", AnsiConfig("http://127.0.0.1/crm?a=1"));
    auto program = Start();
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InBrowserMode(window); }));

    PostCommand(window, TrayCommand::kChangeAddress);
    auto confirm = WaitForMessageBox(program->id());
    ASSERT_TRUE(confirm.has_value());
    EXPECT_EQ(confirm->text, kConfirmChangeText);
    EXPECT_EQ(confirm->caption, kConfirmCaption);
    EXPECT_TRUE(Answer(*confirm, IDCANCEL));
    EXPECT_TRUE(InBrowserMode(window));

    PostCommand(window, TrayCommand::kChangeAddress);
    confirm = WaitForMessageBox(program->id());
    ASSERT_TRUE(confirm.has_value());
    EXPECT_TRUE(Answer(*confirm, IDOK));
    EXPECT_TRUE(WaitFor([&] { return InEntryMode(window); }));
    EXPECT_EQ(TextOf(Control(window, kAddressEditId)), L"http://127.0.0.1/crm?a=1");

    Submit(window, L"http://127.0.0.1/other");
    ASSERT_TRUE(WaitFor([&] { return folder_.Navigations().size() == 2; }));
    EXPECT_EQ(folder_.Navigations().back(), L"http://127.0.0.1/other?mac=" + ExpectedCode());
    EXPECT_EQ(StoredAddress(folder_), L"http://127.0.0.1/other");
}

TEST_F(Traydesk, ASecondStartBringsTheFirstForwardAndEnds) {
    folder_.WriteBytes(L"config.ini", AnsiConfig("http://127.0.0.1/crm?a=1"));
    auto first = Start();
    const HWND window = first->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
    PostMessageW(window, WM_CLOSE, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(window); }));

    RunningProgram second(folder_.Path(L"traydesk.exe"));
    EXPECT_EQ(second.WaitForExit(), 0u);
    EXPECT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
    EXPECT_FALSE(first->WaitForExit(0).has_value());
    EXPECT_EQ(folder_.Navigations().size(), 1u);  // the second never opened the page
    EXPECT_TRUE(TopWindowsOf(second.id(), kMainWindowClass).empty());
}

TEST_F(Traydesk, TheProgramHostsTheSystemBrowserControl) {
    folder_.WriteBytes(L"config.ini", AnsiConfig("http://127.0.0.1:8080/crm?a=1"));
    auto program = Start(TRAYDESK_EXE);
    const HWND window = program->MainWindow();
    ASSERT_TRUE(WaitFor([&] { return InBrowserMode(window); }));
    HWND browser = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (browser = FindWindowExW(window, nullptr, L"Shell Embedding", nullptr)); }));
    EXPECT_TRUE(IsWindowVisible(browser));
    // It fills the window once the window has taken its maximised size.
    RECT client = {}, placed = {};
    EXPECT_TRUE(WaitFor([&] {
        GetClientRect(window, &client);
        GetClientRect(browser, &placed);
        return placed.right == client.right && placed.bottom == client.bottom &&
               client.right > ToPixels(kFormDesign, 96).width;
    })) << placed.right
        << "x" << placed.bottom << " in " << client.right << "x" << client.bottom;
    EXPECT_FALSE(WaitForMessageBox(program->id(), 0).has_value());
}

}  // namespace
}  // namespace pelmora::traydesk
