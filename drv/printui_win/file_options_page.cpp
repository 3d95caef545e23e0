// The File Options page: output naming, format, compression, quality, colour, folder and the
// application to start. Its rules are the model in drv/printui/file_options.h; this keeps the
// controls in step with it and reads and writes the settings key.
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
#include <prsht.h>
#include <shlobj.h>

#include <string>

#include "common/win/com_owners.h"
#include "drv/printui/file_options.h"
#include "drv/printui_win/page_controls.h"
#include "drv/printui_win/plugin_call.h"
#include "drv/printui_win/plugin_module.h"
#include "drv/printui_win/property_pages.h"
#include "drv/printui_win/settings_store.h"

namespace pelmora::printui {
namespace {

enum Control : int {
    kOriginalName = 1000,
    kFileName = 1002,
    kJobId = 1003,
    kLzw = 1004,  // then FAX3, FAX4, JPEG, in the order of Compression
    kQualityArrows = 1008,
    kQuality = 1009,
    kPath = 1010,
    kMultiPage = 1012,
    kApplication = 1013,
    kRunApplication = 1014,
    kBrowseFolder = 1016,
    kBrowseApplication = 1017,
    kMonochrome = 1019,  // then 256 colors, Grayscale, TrueColor, in the order of ColourMode
    kFormat = 1028,
};

// The page's state; one sheet of the plug-in is open at a time.
FileOptionsState g_state;
// Whether the user changed the page since it was made or last applied: the settings key is
// shared by every user of the machine, and an untouched page leaves it alone.
bool g_changed = false;
// Whether the user edited the quality box: until then Apply keeps the stored text.
bool g_qualityEdited = false;

// The longest text the page's edits take: more than any reader of the settings key accepts, so
// that Apply can say so instead of the edit cutting a pasted or typed text without a word.
constexpr int kEditTextLimit = 1039;

void MarkChanged(HWND page) {
    g_changed = true;
    MarkPageChanged(page);
}

int CompressionButton(Compression compression) { return kLzw + static_cast<int>(compression); }
int ColourButton(ColourMode colour) { return kMonochrome + static_cast<int>(colour); }

// Shows checks, selections and enabled states; the edits' texts are the user's and stay.
void Render(HWND page, const FileOptionsState& state) {
    SendDlgItemMessageW(page, kFormat, CB_SETCURSEL, state.formatEntry ? *state.formatEntry : -1, 0);
    for (int i = 0; i < 4; ++i) {
        const auto compression = static_cast<Compression>(i);
        SetChecked(page, CompressionButton(compression), state.compression == compression);
        EnableControl(page, CompressionButton(compression), state.tiffOptionsEnabled);
        const auto colour = static_cast<ColourMode>(i);
        SetChecked(page, ColourButton(colour), state.colour == colour);
        EnableControl(page, ColourButton(colour), state.colourEnabled[i]);
    }
    EnableControl(page, kMultiPage, state.tiffOptionsEnabled);
    EnableControl(page, kQuality, state.qualityEnabled);
    EnableControl(page, kQualityArrows, state.qualityEnabled);
    EnableControl(page, kFileName, state.fileNameEnabled);
    SetChecked(page, kOriginalName, state.useDocumentName);
    SetChecked(page, kJobId, state.addJobId);
    SetChecked(page, kRunApplication, state.startApplication);
    SetChecked(page, kMultiPage, state.joinPages);
}

void Initialise(HWND page) {
    PagesInitialising() = true;
    g_changed = false;
    g_qualityEdited = false;
    g_state = LoadFileOptions(LoadSettings());
    for (int edit : {kFileName, kPath, kApplication, kQuality})
        SendDlgItemMessageW(page, edit, EM_LIMITTEXT, kEditTextLimit, 0);
    SetDlgItemTextW(page, kQuality, QualityShown(g_state.qualityText).c_str());
    SendDlgItemMessageW(page, kQualityArrows, UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(page, kQuality)), 0);
    SendDlgItemMessageW(page, kQualityArrows, UDM_SETRANGE32, kQualityLowest, kQualityHighest);
    SendDlgItemMessageW(page, kQualityArrows, UDM_SETPOS32, 0, QualityPosition(g_state.qualityText));
    SendDlgItemMessageW(page, kFormat, CB_RESETCONTENT, 0, 0);
    for (const wchar_t* text : kFormatListTexts)
        SendDlgItemMessageW(page, kFormat, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    SetDlgItemTextW(page, kPath, g_state.outputFolder.c_str());
    SetDlgItemTextW(page, kApplication, g_state.application.c_str());
    SetDlgItemTextW(page, kFileName, g_state.fileName.c_str());
    Render(page, g_state);
    PagesInitialising() = false;
}

int CALLBACK BrowseFolderCallback(HWND dialog, UINT message, LPARAM lParam, LPARAM data) {
    return PluginCallback(0, [&] {
        if (message == BFFM_INITIALIZED) {
            std::wstring start = *reinterpret_cast<const std::wstring*>(data);
            if (start.empty()) {
                wchar_t current[MAX_PATH] = {};
                if (GetCurrentDirectoryW(MAX_PATH, current) < MAX_PATH) start = current;
            }
            SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, reinterpret_cast<LPARAM>(start.c_str()));
        } else if (message == BFFM_SELCHANGED) {
            wchar_t path[MAX_PATH] = {};
            if (!SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(lParam), path)) path[0] = L'\0';
            SendMessageW(dialog, BFFM_SETSTATUSTEXTW, 0, reinterpret_cast<LPARAM>(path));
        }
        return 0;
    });
}

void BrowseForFolder(HWND page) {
    g_state.outputFolder = ControlText(page, kPath);
    const ComApartment apartment;  // the shell's folder dialog needs COM on this thread
    BROWSEINFOW browse{};
    browse.hwndOwner = page;
    browse.lpszTitle = L"Browse for folder";
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    browse.lpfn = &BrowseFolderCallback;
    browse.lParam = reinterpret_cast<LPARAM>(&g_state.outputFolder);
    const UniqueTaskMemory chosen(SHBrowseForFolderW(&browse));
    if (!chosen) return;  // cancelled
    wchar_t path[MAX_PATH] = {};
    if (!SHGetPathFromIDListW(static_cast<PCIDLIST_ABSOLUTE>(chosen.get()), path)) return;
    const auto folder = OutputFolderSetting(path);
    if (!folder) {
        MessageBoxW(page, L"The chosen folder's path is too long for the printer's settings.", L"PelmoraPrinter",
                    MB_OK | MB_ICONWARNING);
        return;
    }
    g_state.outputFolder = *folder;
    SetDlgItemTextW(page, kPath, g_state.outputFolder.c_str());
    MarkChanged(page);
}

void BrowseForApplication(HWND page) {
    g_state.application = ControlText(page, kApplication);
    wchar_t file[MAX_PATH] = {};
    g_state.application.copy(file, MAX_PATH - 1);
    OPENFILENAMEW open{};
    open.lStructSize = sizeof open;
    open.hwndOwner = page;
    open.lpstrFile = file;
    open.nMaxFile = MAX_PATH;
    open.lpstrTitle = L"Open File";
    open.Flags = OFN_HIDEREADONLY;
    if (!GetOpenFileNameW(&open)) return;  // cancelled, or the name did not fit
    g_state.application = file;
    SetDlgItemTextW(page, kApplication, g_state.application.c_str());
    MarkChanged(page);
}

void OnCommand(HWND page, int id, int notification) {
    switch (id) {
        case kOriginalName:
            if (notification != BN_CLICKED) return;
            MarkChanged(page);
            ChooseOriginalName(g_state, IsChecked(page, kOriginalName));
            Render(page, g_state);
            return;
        case kJobId:
        case kMultiPage:
        case kRunApplication:
            if (notification == BN_CLICKED) MarkChanged(page);
            return;
        case kFormat:
            if (notification != CBN_SELCHANGE) return;
            if (const auto entry = SendDlgItemMessageW(page, kFormat, CB_GETCURSEL, 0, 0); entry != CB_ERR) {
                ChooseFormat(g_state, static_cast<int>(entry));
                MarkChanged(page);
                Render(page, g_state);
            }
            return;
        case kFileName:
        case kQuality:
        case kPath:
        case kApplication:
            if (notification == EN_CHANGE && !PagesInitialising()) {
                if (id == kQuality) g_qualityEdited = true;
                MarkChanged(page);
            }
            return;
        case kBrowseFolder:
            if (notification == BN_CLICKED) BrowseForFolder(page);
            return;
        case kBrowseApplication:
            if (notification == BN_CLICKED) BrowseForApplication(page);
            return;
        default:
            break;
    }
    // The radio buttons act when they are checked, not when they merely gain or lose the focus.
    if (notification != BN_CLICKED || !IsChecked(page, id)) return;
    if (id >= kLzw && id < kLzw + 4) {
        ChooseCompression(g_state, static_cast<Compression>(id - kLzw));
        MarkChanged(page);
        Render(page, g_state);
    } else if (id >= kMonochrome && id < kMonochrome + 4) {
        g_state.colour = static_cast<ColourMode>(id - kMonochrome);
        MarkChanged(page);
    }
}

INT_PTR Apply(HWND page) {
    if (!g_changed) return AnswerApply(page, std::wstring());
    g_state.application = ControlText(page, kApplication);
    g_state.outputFolder = ControlText(page, kPath);
    g_state.fileName = ControlText(page, kFileName);
    if (g_qualityEdited) g_state.qualityText = ControlText(page, kQuality);
    g_state.joinPages = IsChecked(page, kMultiPage);
    g_state.startApplication = IsChecked(page, kRunApplication);
    g_state.useDocumentName = IsChecked(page, kOriginalName);
    g_state.addJobId = IsChecked(page, kJobId);
    const FileOptionsApply plan = PlanApply(g_state);
    if (!plan.problem.empty()) return AnswerApply(page, plan.problem);
    if (const std::wstring failure = WriteSettings(plan.writes); !failure.empty()) {
        // Refusing would keep the sheet from applying its other pages, whose settings travel with
        // the document and need no rights: the user is told, and the rest goes on.
        WarnUser(page, failure);
        return AnswerApply(page, std::wstring());
    }
    g_changed = false;
    return AnswerApply(page, std::wstring());
}

INT_PTR OnNotify(HWND page, const NMHDR& header, LPARAM lParam) {
    if (header.idFrom == kQualityArrows && header.code == UDN_DELTAPOS) {
        const auto& change = *reinterpret_cast<const NMUPDOWN*>(lParam);
        if (const auto quality = QualityAfterArrow(change.iPos, change.iDelta)) {
            g_state.qualityText = std::to_wstring(*quality);
            SetDlgItemTextW(page, kQuality, g_state.qualityText.c_str());
            MarkChanged(page);
        }
        SetWindowLongPtrW(page, DWLP_MSGRESULT, FALSE);  // the arrows' own move is never refused
        return TRUE;
    }
    if (header.code == PSN_APPLY) return Apply(page);
    return FALSE;
}

}  // namespace

INT_PTR CALLBACK FileOptionsDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto body = [&] {
        INT_PTR handled = FALSE;
        switch (message) {
            case WM_INITDIALOG:
                Initialise(page);
                handled = TRUE;  // the dialog sets its default focus
                break;
            case WM_COMMAND:
                OnCommand(page, LOWORD(wParam), HIWORD(wParam));
                break;
            case WM_NOTIFY:
                if (lParam) handled = OnNotify(page, *reinterpret_cast<const NMHDR*>(lParam), lParam);
                break;
            default:
                break;
        }
        return handled;
    };
    return PluginCallback<INT_PTR>(FALSE, body, [] { PagesInitialising() = false; });
}

}  // namespace pelmora::printui
