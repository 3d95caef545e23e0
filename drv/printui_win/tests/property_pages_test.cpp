// The plug-in's pages in a real property sheet, as the core printer driver shows them: the
// sheet made from the pages the plug-in adds, driven by clicks, selections and Apply, with the
// settings key and the DEVMODE checked afterwards. Each test saves a picture of its pages.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
#include <winspool.h>

#include <sddl.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "activex/core/clipboard_win/tests/clipboard_writer.h"
#include "activex/upload_control/dialogs_win/tests/dialog_driver.h"
#include "common/win/owners.h"
#include "converter/app_win/registry_services.h"
#include "drv/printui_win/tests/plugin_library.h"
#include "drv/registry_key_win/registry_key.h"
#include "tests/support/test_printer.h"
#include "tests/support/unique_name.h"
#include "tests/support/wine_path.h"

namespace pelmora::printui {
namespace {

using Microsoft::WRL::ComPtr;

// The pages the plug-in has added for the sheet being built. It must be empty before each sheet is
// opened, because OpenDocumentSheet demands exactly three and would otherwise count the handles of
// the previous one.
std::vector<HPROPSHEETPAGE> g_pages;

// Plays the core driver's sheet function: instead of recording the request it creates a real page.
// The page handle is the answer, so a page that cannot be made is reported as 0, while other
// requests get a plain nonzero success.
LONG_PTR CALLBACK MakePage(HANDLE, UINT function, LPARAM lParam1, LPARAM) {
    if (function != CPSFUNC_ADD_PROPSHEETPAGEW) return 1;
    const HPROPSHEETPAGE page = CreatePropertySheetPageW(reinterpret_cast<LPCPROPSHEETPAGEW>(lParam1));
    if (page) g_pages.push_back(page);
    return reinterpret_cast<LONG_PTR>(page);
}

// Handles what is waiting in this thread's queue and returns without waiting for more. The sheet
// lives on the test's thread, so posted messages are handled only when a test pumps.
void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void WriteSettings(std::initializer_list<std::pair<const wchar_t*, std::wstring>> values) {
    // Drops the whole key first, so a setting the test does not list is missing and not left over
    // from an earlier test.
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, kPrinterSettingsKey);
    RegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_LOCAL_MACHINE, kPrinterSettingsKey));
    for (const auto& [name, text] : values) key.SetString(name, text);
    key.Close();
}

std::wstring StoredSetting(const wchar_t* name) {
    RegistryKey key;
    key.Open(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, KEY_QUERY_VALUE);
    // The marker keeps a value that is absent apart from one stored as an empty string. It is set
    // again after a failed read, whatever that read left in the variable.
    std::wstring text = L"(missing)";
    if (!key.GetString(name, text)) text = L"(missing)";
    key.Close();
    return text;
}

// Runs `action` while a second thread closes each message the plug-in shows, as a user who reads
// it and presses OK would; answers the messages' texts, one a line. Without it a message shown
// during Apply would wait for a user who never comes.
template <typename Action>
std::wstring MessagesDuring(Action action) {
    // Shared by both threads and therefore atomic. The texts need no lock: the reader alone writes
    // them, and they are read after the join.
    std::atomic<bool> done{false};
    std::wstring texts;
    std::thread reader([&] {
        while (!done) {
            // #32770 is the window class of dialogs and message boxes; the title picks the
            // plug-in's message and passes over the sheet, whose caption is longer.
            const HWND box = FindWindowW(L"#32770", L"PelmoraPrinter");
            if (!box) {
                Sleep(20);
                continue;
            }
            // Shown once the box has its text.
            for (int i = 0; i < 500 && IsWindow(box) && !IsWindowVisible(box); ++i) Sleep(20);
            wchar_t text[1024] = {};
            GetDlgItemTextW(box, 0xFFFF, text, 1024);  // the message's text; none read: an empty line
            texts += text;
            texts += L"\n";
            // Posted and not sent, so this thread does not wait inside the box's own closing.
            PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
            // Waits until the box is gone, at most 500 times 20 ms or ten seconds, so that the
            // same message is not found and noted twice.
            for (int i = 0; i < 500 && IsWindow(box); ++i) Sleep(20);
        }
    });
    // Runs on the calling thread, which owns the sheet's windows.
    action();
    done = true;
    reader.join();
    return texts;
}

// Takes the right to change the settings key, keeping the right to read it, from everyone while
// it lives: as a standard user finds the machine's part of the registry.
class SettingsKeyReadOnly {
public:
    // 0x6 is 0x2, set value, plus 0x4, create subkey. The denying entry has to come first, since
    // entries are checked in order and the full access after it would grant those rights too. The
    // key must exist already, so a test writes its settings before it creates this object.
    SettingsKeyReadOnly() { Protect(L"D:(D;;0x6;;;WD)(A;;KA;;;WD)"); }  // denied: set value, create subkey
    // Gives everyone full access again, without which the next test could not write its settings.
    ~SettingsKeyReadOnly() { Protect(L"D:(A;;KA;;;WD)"); }
    // A copy's destructor would lift the protection while the original still counts on it.
    SettingsKeyReadOnly(const SettingsKeyReadOnly&) = delete;
    SettingsKeyReadOnly& operator=(const SettingsKeyReadOnly&) = delete;

private:
    static void Protect(const wchar_t* sddl) {
        UniqueRegKey key;
        // Asks for just the right to change the access list. The denied rights do not include it,
        // so the destructor can open the key too.
        ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, kPrinterSettingsKey, 0, WRITE_DAC | KEY_WOW64_64KEY, key.out()),
                  ERROR_SUCCESS);
        PSECURITY_DESCRIPTOR descriptor = nullptr;
        ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
        // The conversion allocates the descriptor with LocalAlloc, and this owner frees it on each
        // way out, a failed assertion included.
        const UniqueHLocal owned(descriptor);
        ASSERT_EQ(RegSetKeySecurity(key.get(), DACL_SECURITY_INFORMATION, descriptor), ERROR_SUCCESS);
    }
};

// Saves what a window shows as a 24-bit BMP file beside the test program.
void SaveWindowPicture(HWND window, const std::wstring& name) {
    RECT bounds{};
    GetWindowRect(window, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // A null window means the whole screen. The picture is copied from there at the window's
    // position, so whatever covers the window is in it.
    const WindowDc screen(nullptr);
    UniqueMemoryDc memory(CreateCompatibleDC(screen.get()));
    UniqueBitmap bitmap(CreateCompatibleBitmap(screen.get(), width, height));
    {
        // The scope ends the selection before GetDIBits, which requires that the bitmap is not
        // selected into a device context.
        const SelectedObject selected(memory.get(), bitmap.get());
        BitBlt(memory.get(), 0, 0, width, height, screen.get(), bounds.left, bounds.top, SRCCOPY);
    }
    // A positive height stores the rows from the bottom up, the usual order in a BMP file.
    BITMAPINFOHEADER info{sizeof info, width, height, 1, 24, BI_RGB};
    // BMP rows are padded to a multiple of four bytes: a width of 101 needs 303 bytes and gets
    // 304.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    std::vector<char> pixels(stride * height);
    GetDIBits(memory.get(), bitmap.get(), 0, height, pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
              DIB_RGB_COLORS);
    // 0x4D42 is written low byte first and so gives the letters BM that begin the file. The pixels
    // follow the two headers, at byte 14 + 40 = 54.
    BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info + pixels.size()), 0, 0,
                          sizeof(BITMAPFILEHEADER) + sizeof info};
    std::ofstream out(
        std::filesystem::path(pelmora::testing::WinePath(PELMORA_SCREENSHOT_DIR) + L"\\" + name + L".bmp"),
        std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

class PropertyPagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library_.loaded());
        plugin_ = library_.Plugin();
        ASSERT_TRUE(plugin_);
        g_pages.clear();
    }
    void TearDown() override {
        // The page procedures are code in the plug-in library, so the sheet has to go while the
        // library is still loaded.
        sheet_.reset();  // a modeless sheet is the caller's to destroy
        Pump();
    }

    // Opens the document property sheet with the plug-in's pages.
    void OpenDocumentSheet(DEVMODEW* devmode, HANDLE printer) {
        OEMUIPSPARAM init{};
        init.cbSize = sizeof init;
        // Both may be null, as in the tests that look at the File Options or About page alone.
        init.pPublicDM = devmode;
        init.hPrinter = printer;
        PROPSHEETUI_INFO info{};
        info.cbSize = sizeof info;
        info.Version = PROPSHEETUI_INFO_VERSION;
        info.Reason = PROPSHEETUI_REASON_INIT;
        info.pfnComPropSheet = &MakePage;
        info.lParamInit = reinterpret_cast<LPARAM>(&init);
        ASSERT_EQ(plugin_->DocumentPropertySheets(&info, 0), S_OK);
        ASSERT_EQ(g_pages.size(), 3u);
        PROPSHEETHEADERW header{};
        header.dwSize = sizeof header;
        // Makes PropertySheetW return the sheet's window at once. A modal sheet would keep the
        // test inside the call until someone closed it.
        header.dwFlags = PSH_MODELESS;
        header.pszCaption = L"PelmoraPrinter Printing Preferences";
        header.nPages = static_cast<UINT>(g_pages.size());
        header.phpage = g_pages.data();
        sheet_.reset(reinterpret_cast<HWND>(PropertySheetW(&header)));
        ASSERT_TRUE(sheet_);
        Pump();
    }
    // The index counts tabs from 0: File Options, Page Settings, About. A page's window is created
    // when it is first shown, so the handle is fetched after the switch.
    HWND ShowPage(int index) {
        SendMessageW(sheet_.get(), PSM_SETCURSEL, index, 0);
        Pump();
        return reinterpret_cast<HWND>(SendMessageW(sheet_.get(), PSM_GETCURRENTPAGEHWND, 0, 0));
    }
    // Same effect as the Apply button. It does not return while the plug-in shows a message, so a
    // test that expects one must have a second thread ready to close it.
    void Apply() {
        SendMessageW(sheet_.get(), PSM_APPLY, 0, 0);
        Pump();
    }
    static void Select(HWND page, int list, int entry) {
        // Setting the selection by message does not notify the page, so the notification a user's
        // choice would cause is sent by hand afterwards.
        SendDlgItemMessageW(page, list, CB_SETCURSEL, entry, 0);
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(GetDlgItem(page, list)));
        Pump();
    }
    static void Click(HWND page, int id) {
        // Unlike a list selection, BM_CLICK makes the button notify its page by itself.
        SendDlgItemMessageW(page, id, BM_CLICK, 0, 0);
        Pump();
    }
    static std::wstring Text(HWND page, int id) {
        wchar_t text[300] = {};
        GetDlgItemTextW(page, id, text, 300);
        return text;
    }
    static bool Enabled(HWND page, int id) { return IsWindowEnabled(GetDlgItem(page, id)) != FALSE; }
    static bool Checked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

    // Members are destroyed in reverse order: the sheet, then the plug-in object, then the library
    // whose code both of them use.
    testing::PluginLibrary library_;
    ComPtr<IPrintOemUI> plugin_;
    UniqueWindow sheet_;
};

TEST_F(PropertyPagesTest, FileOptionsShowStoredSettingsAndApplyWhatTheConverterReads) {
    // The stored original name setting is what makes the file name edit start out disabled.
    WriteSettings({{L"tiff_format", L"G4"},
                   {L"file_format", L"tif"},
                   {L"color", L"1"},
                   {L"jpg_quality", L"50"},
                   {L"path", L"C:\\out\\"},
                   {L"file_name", L"doc"},
                   {L"originalname", L"true"}});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(0);
    ASSERT_TRUE(page);
    SaveWindowPicture(sheet_.get(), L"file_options");
    EXPECT_TRUE(Checked(page, 1006));  // FAX4
    EXPECT_TRUE(Enabled(page, 1006));
    EXPECT_FALSE(Enabled(page, 1009));  // quality
    EXPECT_TRUE(Checked(page, 1019));   // Monochrome
    EXPECT_FALSE(Enabled(page, 1002));  // the file name, since the original name is kept
    EXPECT_EQ(Text(page, 1009), L"50");
    EXPECT_EQ(Text(page, 1010), L"C:\\out\\");
    EXPECT_EQ(SendDlgItemMessageW(page, 1028, CB_GETCURSEL, 0, 0), 0);

    // A new format changes more than itself: the stored monochrome is not on offer for JPEG, so
    // the page moves on to TrueColor, which is what gets stored as 24.
    Select(page, 1028, 1);              // JPEG
    EXPECT_TRUE(Checked(page, 1022));   // TrueColor
    EXPECT_FALSE(Enabled(page, 1020));  // 256 colors
    EXPECT_TRUE(Enabled(page, 1009));
    EXPECT_FALSE(Enabled(page, 1006));
    Click(page, 1000);  // no longer the original name
    EXPECT_TRUE(Enabled(page, 1002));
    SetDlgItemTextW(page, 1009, L"77");
    Apply();

    EXPECT_EQ(StoredSetting(L"file_format"), L"jpg");
    EXPECT_EQ(StoredSetting(L"color"), L"24");
    // The TIFF compression is disabled for JPEG but still written back, so it is there again when
    // the user returns to TIFF.
    EXPECT_EQ(StoredSetting(L"tiff_format"), L"G4");
    EXPECT_EQ(StoredSetting(L"jpg_quality"), L"77");
    EXPECT_EQ(StoredSetting(L"originalname"), L"false");
    EXPECT_EQ(StoredSetting(L"path"), L"C:\\out\\");
    // Reads the key through the converter's own loader, so that the page's texts and the
    // converter's understanding of them cannot drift apart: G4 has to arrive as compression 4 and
    // the text 77 as a number.
    converter::RegistrySettingsReader reader;
    const converter::ConverterSettings read = converter::LoadConverterSettings(reader);
    EXPECT_EQ(read.outputFormat, L"jpg");
    EXPECT_EQ(read.jpegQuality, 77);
    EXPECT_EQ(read.colourMode, L"24");
    EXPECT_EQ(read.tiffCompression, 4);
}

TEST_F(PropertyPagesTest, FileOptionsUseDefaultsForBadStoredValues) {
    // One bad value of each sort: a number that is none, a format the list lacks, a text too long
    // and an empty one. They must not affect each other.
    WriteSettings(
        {{L"jpg_quality", L"abc"}, {L"file_format", L"pdf"}, {L"path", std::wstring(300, L'p')}, {L"color", L""}});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(0);
    ASSERT_TRUE(page);
    EXPECT_EQ(Text(page, 1009), L"90");
    EXPECT_EQ(Text(page, 1010), L"");  // too long for any reader: read as empty
    // No entry is selected, and no other format is put in its place.
    EXPECT_EQ(SendDlgItemMessageW(page, 1028, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_TRUE(Checked(page, 1022));
    Apply();
    EXPECT_EQ(StoredSetting(L"file_format"), L"pdf");  // no selection: the stored format stays
}

TEST_F(PropertyPagesTest, GifChoiceKeepsColoursConsistent) {
    WriteSettings({{L"file_format", L"tif"}});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(0);
    ASSERT_TRUE(page);
    // GIF holds at most 256 colors, so TrueColor is disabled and the choice falls to 256 colors,
    // stored as 8. Quality and 1012 are disabled with it.
    Select(page, 1028, 3);  // GIF
    EXPECT_FALSE(Enabled(page, 1022));
    EXPECT_TRUE(Checked(page, 1020));
    EXPECT_FALSE(Enabled(page, 1009));
    EXPECT_FALSE(Enabled(page, 1012));
    Apply();
    EXPECT_EQ(StoredSetting(L"file_format"), L"gif");
    EXPECT_EQ(StoredSetting(L"color"), L"8");
}

// The last row goes from 99 to 100 with the first press and stays there for the other two; it must
// neither pass the limit nor wrap round.
TEST_F(PropertyPagesTest, QualityArrowsStepWithinOneToHundred) {
    const struct {
        const wchar_t* stored;
        WPARAM key;
        int presses;
        const wchar_t* shown;
    } cases[] = {{L"50", VK_UP, 1, L"51"},
                 {L"50", VK_DOWN, 1, L"49"},
                 {L"100", VK_UP, 1, L"100"},
                 {L"1", VK_DOWN, 1, L"1"},
                 {L"99", VK_UP, 3, L"100"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored);
        WriteSettings({{L"file_format", L"jpg"}, {L"jpg_quality", c.stored}});
        OpenDocumentSheet(nullptr, nullptr);
        const HWND page = ShowPage(0);
        ASSERT_TRUE(page);
        ASSERT_TRUE(Enabled(page, 1009));
        for (int i = 0; i < c.presses; ++i) {
            SendDlgItemMessageW(page, 1009, WM_KEYDOWN, c.key, 0);
            // The release follows each press, so that every round is a keystroke of its own and
            // not a key held down.
            SendDlgItemMessageW(page, 1009, WM_KEYUP, c.key, 0);
            Pump();
        }
        EXPECT_EQ(Text(page, 1009), c.shown);
        // The sheet of one row is closed and its page handles dropped before the next row opens
        // its own; TearDown does this just once, at the end.
        sheet_.reset();
        g_pages.clear();
    }
}

TEST_F(PropertyPagesTest, OnlyTheUsersChangesMakeApplyAvailable) {
    WriteSettings({{L"path", L"C:\\out\\"}, {L"file_name", L"doc"}});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(0);
    ASSERT_TRUE(page);
    const HWND apply = GetDlgItem(sheet_.get(), 0x3021);  // the sheet's Apply button
    ASSERT_TRUE(apply);
    // Setting an edit's text by program sends the same change notification as typing, so the page
    // must tell its own filling from the user's changes.
    EXPECT_FALSE(IsWindowEnabled(apply)) << "filling the page marked it changed";
    SetDlgItemTextW(page, 1010, L"D:\\elsewhere\\");
    Pump();
    EXPECT_TRUE(IsWindowEnabled(apply));
    Apply();
    EXPECT_EQ(StoredSetting(L"path"), L"D:\\elsewhere\\");
    // Apply writes the page as a whole, and the field left alone must come through unchanged.
    EXPECT_EQ(StoredSetting(L"file_name"), L"doc");
}

TEST_F(PropertyPagesTest, ApplyRefusesAPathNoReaderAccepts) {
    WriteSettings({{L"path", L"C:\\out\\"}});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(0);
    ASSERT_TRUE(page);
    SetDlgItemTextW(page, 1010, (L"C:\\" + std::wstring(300, L'x')).c_str());  // pasted past the edit's limit
    {
        // Created before Apply, which waits inside the message box until this driver closes it.
        // The title is the message's.
        const pelmora::testing::DialogDriver answer(L"PelmoraPrinter", L"");  // the message: closed
        Apply();
        EXPECT_TRUE(answer.found()) << "Apply did not say why it wrote nothing";
    }
    // Refused as a whole: neither the long path nor a cut one replaces the stored folder. The page
    // stays open for a correction.
    EXPECT_EQ(StoredSetting(L"path"), L"C:\\out\\");
    EXPECT_TRUE(IsWindow(page));
}

// A folder longer than any reader of the settings key accepts reaches the box whole, typed or
// pasted, and Apply refuses it with the reason instead of storing the part that fitted.
TEST_F(PropertyPagesTest, OverLongFolderTypedOrPastedIsRefusedWhole) {
    std::wstring folder = L"C:\\";
    while (folder.size() < 307) folder += L"verylongfolder\\";
    // 3 characters and pieces of 15 give 303 after twenty pieces and 318 after twenty-one, so the
    // text is cut back to exactly 307.
    folder.resize(307);
    const struct {
        const char* how;
        void (*enter)(HWND edit, const std::wstring& text);
    } cases[] = {{"typed",
                  [](HWND edit, const std::wstring& text) {
                      // One message for each character, as the keyboard would send them, so that a
                      // text limit on the edit would take effect.
                      for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 1);
                  }},
                 {"pasted", [](HWND edit, const std::wstring& text) {
                      {
                          // The inner scope ends the writer before WM_PASTE, because the edit
                          // opens the clipboard itself and cannot while another window has it
                          // open.
                          pelmora::testing::ClipboardWriter clipboard;
                          ASSERT_TRUE(clipboard.Text(text));
                      }
                      SendMessageW(edit, WM_PASTE, 0, 0);
                  }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        WriteSettings({{L"path", L"C:\\out\\"}});
        OpenDocumentSheet(nullptr, nullptr);
        const HWND page = ShowPage(0);
        ASSERT_TRUE(page);
        const HWND edit = GetDlgItem(page, 1010);
        // The edit gets the focus first, as it would have when a user types or pastes.
        SetFocus(edit);
        SendMessageW(edit, EM_SETSEL, 0, -1);  // what the user types or pastes replaces the folder
        c.enter(edit, folder);
        Pump();
        // Checked before Apply: if the edit had cut the text, a refusal or a stored remainder
        // would say nothing about the full folder.
        EXPECT_EQ(GetWindowTextLengthW(edit), 307);
        const std::wstring messages = MessagesDuring([&] { Apply(); });
        // The line break is added by MessagesDuring, so this also proves that exactly one message
        // was shown.
        EXPECT_EQ(messages, L"The output folder is longer than 259 characters.\n");
        EXPECT_EQ(StoredSetting(L"path"), L"C:\\out\\");
        sheet_.reset();
        g_pages.clear();
    }
}

// The quality is written back as it was stored when the user leaves its box alone, whatever the
// converter makes of it; a stored text of digits shows as it is.
TEST_F(PropertyPagesTest, StoredQualityIsKeptUnlessTheUserEditsIt) {
    // What is shown and what is kept are separate questions. The text abc shows as 90 but must
    // still be stored as abc; 150 lies beyond the arrows' range and is neither corrected on the
    // page nor in the key.
    const struct {
        const wchar_t* stored;
        const wchar_t* shown;
    } cases[] = {{L"150", L"150"}, {L"", L""}, {L"abc", L"90"}, {L"75", L"75"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored \"" << c.stored << '"');
        WriteSettings({{L"file_format", L"jpg"}, {L"jpg_quality", c.stored}});
        OpenDocumentSheet(nullptr, nullptr);
        const HWND page = ShowPage(0);
        ASSERT_TRUE(page);
        EXPECT_EQ(Text(page, 1009), c.shown);
        Click(page, 1003);  // another change: Apply writes the page
        Apply();
        // Shows that Apply did write; without it, an unchanged quality could simply mean that
        // nothing was stored.
        EXPECT_EQ(StoredSetting(L"jobid"), L"true");
        EXPECT_EQ(StoredSetting(L"jpg_quality"), c.stored);
        sheet_.reset();
        g_pages.clear();
    }
}

TEST_F(PropertyPagesTest, ApplicationChosenInTheOpenDialog) {
    // An empty list leaves the key in place without values, so each setting starts as not stored.
    WriteSettings({});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(0);
    ASSERT_TRUE(page);
    {
        // The file dialog is modal and keeps Click from returning, so the driver has to be waiting
        // before the button is pressed.
        const pelmora::testing::DialogDriver answer(L"Open File", L"C:\\windows\\notepad.exe");
        Click(page, 1017);
        EXPECT_TRUE(answer.found());
    }
    EXPECT_EQ(Text(page, 1013), L"C:\\windows\\notepad.exe");
    Click(page, 1014);
    Apply();
    EXPECT_EQ(StoredSetting(L"extapp"), L"C:\\windows\\notepad.exe");
    EXPECT_EQ(StoredSetting(L"load_extapp"), L"true");
}

// The folder dialog starts at the folder in the edit and is answered with OK: the chosen folder
// comes back ending in exactly one backslash, a root included, and the page is marked changed.
TEST_F(PropertyPagesTest, FolderChosenInTheFolderDialogEndsInOneBackslash) {
    const struct {
        const wchar_t* stored;
        const wchar_t* chosen;
    } cases[] = {{L"C:\\windows", L"C:\\windows\\"}, {L"C:\\", L"C:\\"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored);
        WriteSettings({{L"path", c.stored}});
        OpenDocumentSheet(nullptr, nullptr);
        const HWND page = ShowPage(0);
        ASSERT_TRUE(page);
        {
            const pelmora::testing::DialogDriver answer(L"Browse for Folder", L"OK");
            Click(page, 1016);
            ASSERT_TRUE(answer.found());
        }
        EXPECT_EQ(Text(page, 1010), c.chosen);
        // The text was set by the page and not typed, so the page has to report this change to the
        // sheet itself.
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet_.get(), 0x3021))) << "the choice did not mark the page changed";
        sheet_.reset();
        g_pages.clear();
    }
}

TEST_F(PropertyPagesTest, AboutPageNamesTheSecureSite) {
    WriteSettings({});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(2);
    ASSERT_TRUE(page);
    SaveWindowPicture(sheet_.get(), L"about");
    EXPECT_EQ(Text(page, 1001), L"Website: https://corvane.com");
}

TEST_F(PropertyPagesTest, AboutPageShowsTheHandOverTheLinkOnly) {
    WriteSettings({});
    OpenDocumentSheet(nullptr, nullptr);
    const HWND page = ShowPage(2);
    ASSERT_TRUE(page);
    // Brought to the front so that the pointer is over the page and not over some other window.
    SetForegroundWindow(sheet_.get());
    RECT link{};
    ASSERT_TRUE(GetWindowRect(GetDlgItem(page, 1001), &link));
    // Two pixels inside the link's left edge, two outside it, and one below its bottom. The middle
    // of the height is used for the first two so that left and right alone decide.
    const struct {
        const char* where;
        POINT point;
        const wchar_t* cursor;
    } cases[] = {{"on the link", {link.left + 2, (link.top + link.bottom) / 2}, IDC_HAND},
                 {"just left of it", {link.left - 2, (link.top + link.bottom) / 2}, IDC_ARROW},
                 {"just below it", {link.left + 2, link.bottom + 1}, IDC_ARROW}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        // WM_SETCURSOR carries no coordinates, so the real pointer must be in place before the
        // message is sent.
        ASSERT_TRUE(SetCursorPos(c.point.x, c.point.y));
        SendMessageW(page, WM_SETCURSOR, reinterpret_cast<WPARAM>(page), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, c.cursor));
    }
}

class PageSettingsTest : public PropertyPagesTest {
protected:
    void SetUp() override {
        PropertyPagesTest::SetUp();
        name_ = L"Pelmora Plug-in " + pelmora::testing::UniqueTestName();
        // Without a printer the tests are skipped, not failed. TearDown still runs after a skip,
        // so it has to cope with a printer that was not opened.
        if (!pelmora::testing::InstallTestPrinter(name_.c_str())) GTEST_SKIP() << "no printer in this prefix";
        ASSERT_TRUE(OpenPrinterW(name_.data(), printer_.out(), nullptr));
        devmode_.dmSize = sizeof devmode_;
        // Names the paper by number alone; a test that wants a size or a form name adds it.
        devmode_.dmFields = DM_PAPERSIZE;
        devmode_.dmPaperSize = DMPAPER_A4;
    }
    void TearDown() override {
        // The sheet was given the printer handle, so it is closed first, then the handle, and the
        // printer is removed last.
        PropertyPagesTest::TearDown();
        printer_.reset();
        pelmora::testing::RemoveTestPrinter(name_.c_str());
    }
    // Opens the sheet on a DEVMODE of the given size and shows the Page Settings page.
    HWND ShowPaperOfSize(short width, short length) {
        // In tenths of a millimeter, so A4 is 2100 by 2970. Zero for both means that the DEVMODE
        // states no size.
        devmode_.dmPaperWidth = width;
        devmode_.dmPaperLength = length;
        OpenDocumentSheet(&devmode_, printer_.get());
        return ShowPage(1);
    }
    // Chooses a form in the paper list as the user would.
    static void SelectForm(HWND page, const wchar_t* form) {
        // The -1 makes the search cover the list from its first entry. The whole text must match,
        // so a form whose name merely begins the same way is not taken.
        const LRESULT entry = SendDlgItemMessageW(page, 1013, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                  reinterpret_cast<LPARAM>(form));
        ASSERT_NE(entry, CB_ERR);
        Select(page, 1013, static_cast<int>(entry));
    }

    std::wstring name_;
    UniquePrinter printer_;
    DEVMODEW devmode_{};
};

TEST_F(PageSettingsTest, PrinterItemSelectionIsKeptAsPrinterData) {
    OPTITEM item{};
    OEMCUIPPARAM parameters{};
    parameters.cbSize = sizeof parameters;
    // The printer's item is stored with the printer and not in a DEVMODE, so the callback needs
    // this handle where the document's item needs a private record.
    parameters.hPrinter = printer_.get();
    parameters.pOEMOptItems = &item;
    parameters.cOEMOptItems = 1;
    ASSERT_EQ(plugin_->CommonUIProp(kOemCommonUiPrinter, &parameters), S_OK);
    item.Sel = 5;
    CPSUICBPARAM callback{};
    callback.cbSize = sizeof callback;
    callback.Reason = CPSUICB_REASON_APPLYNOW;
    EXPECT_EQ(parameters.OEMCUIPCallback(&callback, &parameters), CPSUICB_ACTION_NONE);
    DWORD type = 0;
    DWORD value = 0;
    DWORD needed = 0;
    // Read back through the spooler and not from the plug-in, with the type checked as well as the
    // number.
    ASSERT_EQ(GetPrinterDataW(printer_.get(), const_cast<wchar_t*>(L"OEMUI_VALUE"), &type,
                              reinterpret_cast<BYTE*>(&value), sizeof value, &needed),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(value, 5u);
}

TEST_F(PageSettingsTest, FormOfTheDocumentsSizeIsSelected) {
    devmode_.dmPaperWidth = 2100;
    devmode_.dmPaperLength = 2970;
    OpenDocumentSheet(&devmode_, printer_.get());
    const HWND page = ShowPage(1);
    ASSERT_TRUE(page);
    SaveWindowPicture(sheet_.get(), L"page_settings");
    EXPECT_EQ(Text(page, 1013), L"A4");
    EXPECT_EQ(Text(page, 1030), L"210.0");
    EXPECT_EQ(Text(page, 1031), L"297.0");
    // SetUp set the paper size flag alone, so the width flag was added when the page took up the
    // size.
    EXPECT_TRUE(devmode_.dmFields & DM_PAPERWIDTH);
}

TEST_F(PageSettingsTest, TypedSizeBecomesACustomPaperWithoutFormName) {
    devmode_.dmPaperWidth = 2100;
    devmode_.dmPaperLength = 2970;
    // Begins with a named form, so there is a name and a flag for the custom size to remove.
    devmode_.dmFields |= DM_FORMNAME;
    wcscpy(devmode_.dmFormName, L"A4");
    OpenDocumentSheet(&devmode_, printer_.get());
    const HWND page = ShowPage(1);
    ASSERT_TRUE(page);
    // The page works in tenths of a millimeter and drops what lies beyond: 100.55 becomes 1005,
    // where rounding would give 1006.
    SetDlgItemTextW(page, 1030, L"100.55");
    Pump();
    // The leading space is part of the entry's text, so a comparison without it would fail.
    EXPECT_EQ(Text(page, 1013), L" Custom size");
    Apply();
    EXPECT_EQ(devmode_.dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(devmode_.dmPaperWidth, 1005);
    // The edit for the length was not touched, so the length stays that of A4.
    EXPECT_EQ(devmode_.dmPaperLength, 2970);
    EXPECT_STREQ(devmode_.dmFormName, L"");
    EXPECT_FALSE(devmode_.dmFields & DM_FORMNAME);
}

// 100.0 by 150.0 mm matches no form, so the list shows the custom entry and the edits keep the
// document's own size.
TEST_F(PageSettingsTest, UnmatchedSizeShowsCustomSize) {
    devmode_.dmPaperWidth = 1000;
    devmode_.dmPaperLength = 1500;
    OpenDocumentSheet(&devmode_, printer_.get());
    const HWND page = ShowPage(1);
    ASSERT_TRUE(page);
    EXPECT_EQ(Text(page, 1013), L" Custom size");
    EXPECT_EQ(Text(page, 1030), L"100.0");
    EXPECT_EQ(Text(page, 1031), L"150.0");
}

TEST_F(PageSettingsTest, SelectedFormIsNamedAndItsSizeShown) {
    devmode_.dmPaperWidth = 1000;
    devmode_.dmPaperLength = 1500;
    OpenDocumentSheet(&devmode_, printer_.get());
    const HWND page = ShowPage(1);
    ASSERT_TRUE(page);
    // An assertion inside the helper ends just the helper; this wrapper ends the test as well, so
    // it does not go on without a selection.
    ASSERT_NO_FATAL_FAILURE(SelectForm(page, L"Letter"));
    EXPECT_EQ(Text(page, 1030), L"215.9");
    EXPECT_EQ(Text(page, 1031), L"279.4");
    EXPECT_EQ(Text(page, 1013), L"Letter");
    Apply();
    EXPECT_STREQ(devmode_.dmFormName, L"Letter");
    // The 215.9 and 279.4 mm on the page, in tenths.
    EXPECT_EQ(devmode_.dmPaperWidth, 2159);
    EXPECT_EQ(devmode_.dmPaperLength, 2794);
    EXPECT_EQ(devmode_.dmPaperSize, DMPAPER_LETTER);  // the form's own number
    EXPECT_TRUE(devmode_.dmFields & DM_FORMNAME);
}

// A custom size, applied, and then a form: the DEVMODE names the form by its number and its name
// again, not by the user paper size the custom size left.
TEST_F(PageSettingsTest, FormChosenAfterACustomSizeTakesItsNumberAndName) {
    const HWND page = ShowPaperOfSize(2100, 2970);
    ASSERT_TRUE(page);
    // A number without decimals is accepted as whole millimeters.
    SetDlgItemTextW(page, 1030, L"100");
    Pump();
    Apply();
    // Confirms the starting point: if the first Apply had left the number or name of a form, the
    // checks after the second would prove nothing.
    ASSERT_EQ(devmode_.dmPaperSize, DMPAPER_USER);
    ASSERT_FALSE(devmode_.dmFields & DM_FORMNAME);
    ASSERT_NO_FATAL_FAILURE(SelectForm(page, L"Letter"));
    Apply();
    EXPECT_EQ(devmode_.dmPaperSize, DMPAPER_LETTER);
    EXPECT_STREQ(devmode_.dmFormName, L"Letter");
    EXPECT_TRUE(devmode_.dmFields & DM_FORMNAME);
    EXPECT_TRUE(devmode_.dmFields & DM_PAPERSIZE);
    EXPECT_EQ(devmode_.dmPaperWidth, 2159);
    EXPECT_EQ(devmode_.dmPaperLength, 2794);
}

// A DEVMODE that names its paper by number alone shows that form and its size, and OK on the
// untouched page hands the DEVMODE back as it came, without a word.
TEST_F(PageSettingsTest, PaperNamedByNumberShowsItsFormAndAnUntouchedPageWritesNothing) {
    const struct {
        short number;
        const wchar_t* form;
        const wchar_t* width;
        const wchar_t* height;
    } cases[] = {{DMPAPER_A4, L"A4", L"210.0", L"297.0"}, {DMPAPER_LETTER, L"Letter", L"215.9", L"279.4"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "paper " << c.number);
        devmode_.dmPaperSize = c.number;
        devmode_.dmPaperWidth = devmode_.dmPaperLength = 0;
        // Taken before the sheet opens, so a change made while the page is being filled is caught
        // as well. The helper sets both sizes to the 0 they already have and does not disturb the
        // comparison.
        const DEVMODEW before = devmode_;
        const HWND page = ShowPaperOfSize(0, 0);
        ASSERT_TRUE(page);
        EXPECT_EQ(Text(page, 1013), c.form);
        // The document gives no size here, so the numbers shown are those of the form that the
        // paper number stands for.
        EXPECT_EQ(Text(page, 1030), c.width);
        EXPECT_EQ(Text(page, 1031), c.height);
        EXPECT_EQ(MessagesDuring([&] { Apply(); }), L"");
        EXPECT_EQ(std::memcmp(&devmode_, &before, sizeof devmode_), 0) << "the DEVMODE was changed";
        sheet_.reset();
        // Without this the second paper's sheet would find six pages where three are expected.
        g_pages.clear();
    }
}

// A user who may read but not change the settings key: a new paper size alone is applied without
// touching the key; a change of the output settings too is reported as needing administrator
// rights, and the paper size is applied all the same.
TEST_F(PageSettingsTest, WithoutRightsToTheSettingsKeyThePaperIsStillApplied) {
    WriteSettings({{L"path", L"C:\\out\\"}, {L"jobid", L"false"}});
    // Declared after the settings are written, since it blocks writing for the test as well. It
    // lasts through both rounds and gives the rights back at the end.
    const SettingsKeyReadOnly readOnly;
    for (const bool outputToo : {false, true}) {
        SCOPED_TRACE(outputToo ? "paper and output settings changed" : "paper changed");
        // The previous round left the user paper size behind, and this round has to start from A4
        // again to show that its own Apply set it.
        devmode_.dmPaperSize = DMPAPER_A4;
        const HWND page = ShowPaperOfSize(2100, 2970);
        ASSERT_TRUE(page);
        // A click on a check box of the other page makes the output settings changed too. The
        // paper page's window outlives the switch, so its handle is still good afterwards.
        if (outputToo) Click(ShowPage(0), 1003);  // Add JobID
        ShowPage(1);
        SetDlgItemTextW(page, 1030, L"100");
        Pump();
        const std::wstring messages = MessagesDuring([&] { Apply(); });
        // Only the changed output settings lead to a write to the protected key, so the message
        // appears in the second round alone.
        if (outputToo)
            EXPECT_NE(messages.find(L"administrator rights"), std::wstring::npos) << messages;
        else
            EXPECT_EQ(messages, L"");
        EXPECT_EQ(devmode_.dmPaperSize, DMPAPER_USER);
        EXPECT_EQ(devmode_.dmPaperWidth, 1000);
        // Holds in both rounds: the click in the second changed the page, but the key kept its old
        // value.
        EXPECT_EQ(StoredSetting(L"jobid"), L"false");
        sheet_.reset();
        g_pages.clear();
    }
}

}  // namespace
}  // namespace pelmora::printui
