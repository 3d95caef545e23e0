// The Page Settings page: one of the printer's forms or a custom size, written into the public
// DEVMODE of the document's property sheet. Its rules are the model in drv/printui/paper_size.h.
#include <windows.h>
#include <prsht.h>
#include <winspool.h>

#include <cstring>
#include <string>
#include <vector>

#include "drv/printui/paper_size.h"
#include "drv/printui_win/page_controls.h"
#include "drv/printui_win/plugin_call.h"
#include "drv/printui_win/plugin_module.h"
#include "drv/printui_win/property_pages.h"

namespace pelmora::printui {
namespace {

// These ids must match the controls in the page's dialog template.
enum Control : int { kPaperList = 1013, kWidth = 1030, kHeight = 1031 };

// The model has its own names for these Windows constants. ApplyPaperSize passes dmFields and
// dmPaperSize to it and back without translation, so the values have to be identical.
static_assert(kFieldPaperSize == DM_PAPERSIZE && kFieldPaperLength == DM_PAPERLENGTH &&
              kFieldPaperWidth == DM_PAPERWIDTH && kFieldFormName == DM_FORMNAME && kPaperUser == DMPAPER_USER);
// ApplyPaperSize uses kFormNameUnits as the bound for both reading and writing dmFormName.
static_assert(sizeof(DEVMODEW::dmFormName) / sizeof(wchar_t) == kFormNameUnits);

// Whether the user changed the page since it was made or last applied: an untouched page writes
// nothing, so a DEVMODE it cannot show exactly is handed back as it came.
bool g_paperChanged = false;

// The form names the printer offers; none when it offers none or cannot be asked.
std::vector<std::wstring> PrinterFormNames(HANDLE printer) {
    DWORD needed = 0;
    DWORD count = 0;
    // Called without a buffer, EnumFormsW is expected to fail and report the bytes it needs.
    // Success here means that there are no forms; another error means that the printer cannot be
    // asked.
    if (EnumFormsW(printer, 1, nullptr, 0, &needed, &count) || GetLastError() != ERROR_INSUFFICIENT_BUFFER ||
        needed == 0)
        return {};
    std::vector<BYTE> buffer(needed);
    // The list can grow between the two calls; the second then fails and the result is empty,
    // which makes the page fall back to the fixed names.
    if (!EnumFormsW(printer, 1, buffer.data(), needed, &needed, &count)) return {};
    std::vector<std::wstring> names;
    // The buffer holds the structures and also the strings their pName members point to, so the
    // names are copied out before it is freed.
    const auto* forms = reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (forms[i].pName) names.emplace_back(forms[i].pName);
    return names;
}

// The spooler's size of one form, asked by its name.
std::optional<FormSize> QueryFormSize(HANDLE printer, const std::wstring& name) {
    DWORD needed = 0;
    GetFormW(printer, const_cast<wchar_t*>(name.c_str()), 1, nullptr, 0, &needed);  // asks for the size only
    // When the form or the printer is unknown, needed stays below one structure and there is no
    // size to give.
    if (needed < sizeof(FORM_INFO_1W)) return std::nullopt;
    std::vector<BYTE> buffer(needed);
    if (!GetFormW(printer, const_cast<wchar_t*>(name.c_str()), 1, buffer.data(), needed, &needed)) return std::nullopt;
    const auto& form = *reinterpret_cast<const FORM_INFO_1W*>(buffer.data());
    // In thousandths of a millimetre, so a form 210 mm wide has a cx of 210000.
    return FormSize{form.Size.cx, form.Size.cy};
}

// Reads one entry of the paper list; an index that does not exist gives an empty string.
std::wstring ListText(HWND page, LRESULT index) {
    const LRESULT length = SendDlgItemMessageW(page, kPaperList, CB_GETLBTEXTLEN, index, 0);
    if (length == CB_ERR) return std::wstring();
    // CB_GETLBTEXT writes a terminator that the length leaves out, hence the extra unit, which the
    // resize removes again.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied =
        SendDlgItemMessageW(page, kPaperList, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied == CB_ERR ? 0 : static_cast<size_t>(copied));
    return text;
}

// Searches from the top for the whole text rather than assuming position 0, since a sorted list
// may place the entry elsewhere. If it is missing the answer is CB_ERR, which clears the selection
// when passed to CB_SETCURSEL.
LRESULT CustomEntryIndex(HWND page) {
    return SendDlgItemMessageW(page, kPaperList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(kCustomSizeEntry));
}

// Fills the list and selects the entry that fits the DEVMODE. The custom entry is selected first
// and stays so unless a form is found below. Setting the two size fields raises EN_CHANGE, so the
// caller has to have PagesInitialising on.
void InitPaperList(HWND page, HANDLE printer, DEVMODEW* devmode) {
    const auto add = [&](const wchar_t* text) {
        SendDlgItemMessageW(page, kPaperList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    };
    add(kCustomSizeEntry);
    const std::vector<std::wstring> printerForms = PrinterFormNames(printer);
    for (const std::wstring& name : printerForms.empty() ? FixedFormNames() : printerForms) add(name.c_str());
    SendDlgItemMessageW(page, kPaperList, CB_SETCURSEL, CustomEntryIndex(page), 0);
    if (!devmode) return;  // nothing to show or match

    if (!PaperHasSize(devmode->dmPaperWidth, devmode->dmPaperLength)) {
        // The paper is named by its number only: select that form, whose size the page then shows.
        if (const auto form = FormOfPaperNumber(printerForms, devmode->dmPaperSize)) {
            const LRESULT entry = SendDlgItemMessageW(page, kPaperList, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>(form->c_str()));
            if (entry != CB_ERR) SendDlgItemMessageW(page, kPaperList, CB_SETCURSEL, entry, 0);
        }
        // These are the DEVMODE's own numbers; ShowFormSize, called next by the dialog procedure,
        // replaces them if a form was selected and its size is known.
        SetDlgItemTextW(page, kWidth, MillimetresFromTenths(devmode->dmPaperWidth).c_str());
        SetDlgItemTextW(page, kHeight, MillimetresFromTenths(devmode->dmPaperLength).c_str());
        return;
    }
    devmode->dmFields |= DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH;
    // Sizes are asked from the spooler by form name, so only a list that came from the printer is
    // searched; with the fixed names the custom entry stays selected.
    if (!printerForms.empty()) {
        const LRESULT count = SendDlgItemMessageW(page, kPaperList, CB_GETCOUNT, 0, 0);
        // Walks the list box rather than printerForms, so that i is the index CB_SETCURSEL needs
        // even if the list has another order. The first match wins and spares the remaining
        // spooler calls.
        for (LRESULT i = 0; i < count; ++i) {
            const std::wstring name = ListText(page, i);
            if (name == kCustomSizeEntry) continue;
            const auto size = QueryFormSize(printer, name);
            // The units differ: the spooler's 210000 and a dmPaperWidth of 2100 are both 210 mm.
            if (size && FormMatchesPaper(*size, devmode->dmPaperWidth, devmode->dmPaperLength)) {
                SendDlgItemMessageW(page, kPaperList, CB_SETCURSEL, i, 0);
                break;
            }
        }
    }
    SetDlgItemTextW(page, kWidth, MillimetresFromTenths(devmode->dmPaperWidth).c_str());
    SetDlgItemTextW(page, kHeight, MillimetresFromTenths(devmode->dmPaperLength).c_str());
}

// Writes the selected form's size into the width and height fields. The custom entry, no selection
// or a form without a known size leaves the fields as they are. Callers keep PagesInitialising on
// around it, or the change notices would switch the list straight back to the custom entry.
void ShowFormSize(HWND page, HANDLE printer) {
    const LRESULT selected = SendDlgItemMessageW(page, kPaperList, CB_GETCURSEL, 0, 0);
    if (selected == CB_ERR) return;
    const std::wstring name = ListText(page, selected);
    if (name == kCustomSizeEntry) return;
    if (const auto size = QueryFormSize(printer, name)) {
        SetDlgItemTextW(page, kWidth, MillimetresFromThousandths(size->width).c_str());
        SetDlgItemTextW(page, kHeight, MillimetresFromThousandths(size->height).c_str());
    }
}

// Gathers the controls into a PaperChoice, lets the model apply it to a copy of the DEVMODE's
// paper fields, and copies the result back only if the model names no problem. A refused choice
// therefore leaves these fields untouched and the page open.
INT_PTR ApplyPaperSize(HWND page, HANDLE printer, DEVMODEW* devmode) {
    if (!devmode || !g_paperChanged) return AnswerApply(page, std::wstring());
    PaperChoice choice;
    const LRESULT selected = SendDlgItemMessageW(page, kPaperList, CB_GETCURSEL, 0, 0);
    // With nothing selected the entry stays unset, which the model can tell apart from the custom
    // entry.
    if (selected != CB_ERR) choice.entry = ListText(page, selected);
    if (choice.entry && *choice.entry != kCustomSizeEntry)
        choice.formNumber = PaperNumberOfForm(PrinterFormNames(printer), *choice.entry);
    choice.widthText = ControlText(page, kWidth);
    choice.heightText = ControlText(page, kHeight);
    // A form name may fill the whole array without a terminator, so its length is bounded by the
    // array.
    PaperFields paper{devmode->dmFields, devmode->dmPaperSize, devmode->dmPaperLength, devmode->dmPaperWidth,
                      std::wstring(devmode->dmFormName, wcsnlen(devmode->dmFormName, kFormNameUnits))};
    const std::wstring problem = ApplyPaperChoice(choice, paper);
    if (problem.empty()) {
        devmode->dmFields = paper.fields;
        devmode->dmPaperSize = paper.paperSize;
        devmode->dmPaperLength = paper.paperLength;
        devmode->dmPaperWidth = paper.paperWidth;
        // The copy writes no terminator. Clearing first and copying at most 31 of the 32 units
        // leaves one at the end and nothing of a longer old name.
        std::memset(devmode->dmFormName, 0, sizeof devmode->dmFormName);
        paper.formName.copy(devmode->dmFormName, kFormNameUnits - 1);
        // Cleared only on success, so after a refusal the next apply tries again.
        g_paperChanged = false;
    }
    return AnswerApply(page, problem);
}

}  // namespace

INT_PTR CALLBACK PageSettingsDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto body = [&] {
        INT_PTR handled = FALSE;
        const DocumentSheet& sheet = CurrentDocumentSheet();
        switch (message) {
            case WM_INITDIALOG:
                g_paperChanged = false;
                // Setting text sends EN_CHANGE back into this procedure before the call returns;
                // the flag makes those nested calls ignore it. It has to cover both calls below.
                PagesInitialising() = true;
                InitPaperList(page, sheet.printer, sheet.publicDevmode);
                // Runs after InitPaperList because it shows the size of the entry selected there.
                ShowFormSize(page, sheet.printer);
                PagesInitialising() = false;
                handled = FALSE;  // the page leaves the default focus alone
                break;
            case WM_COMMAND: {
                const int id = LOWORD(wParam);
                const int notification = HIWORD(wParam);
                if (id == kPaperList && notification == CBN_SELCHANGE) {
                    // Keeps the size that ShowFormSize writes from being taken for typing, which
                    // would undo the user's selection.
                    PagesInitialising() = true;
                    g_paperChanged = true;
                    MarkPageChanged(page);
                    ShowFormSize(page, sheet.printer);
                    PagesInitialising() = false;
                } else if ((id == kWidth || id == kHeight) && notification == EN_CHANGE && !PagesInitialising()) {
                    // A typed size no longer belongs to the selected form, so the list moves to
                    // the custom entry. CB_SETCURSEL sends no CBN_SELCHANGE, so this does not come
                    // back through the branch above.
                    g_paperChanged = true;
                    MarkPageChanged(page);
                    SendDlgItemMessageW(page, kPaperList, CB_SETCURSEL, CustomEntryIndex(page), 0);
                }
                break;
            }
            case WM_NOTIFY:
                if (lParam && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_APPLY)
                    handled = ApplyPaperSize(page, sheet.printer, sheet.publicDevmode);
                break;
            default:
                break;
        }
        return handled;
    };
    // An exception could leave the flag on, and later typing would then be ignored; the failure
    // handler turns it off.
    return PluginCallback<INT_PTR>(FALSE, body, [] { PagesInitialising() = false; });
}

}  // namespace pelmora::printui
