/*
 * Wraps the dialog calls the pages need, so that a control id missing from the page reads as empty
 * text or is left alone. AnswerApply ends an apply notification and shows the warning itself.
 */
#include "drv/printui_win/page_controls.h"

#include <prsht.h>

namespace pelmora::printui {

void MarkPageChanged(HWND page) { SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0); }

std::wstring ControlText(HWND page, int id) {
    const HWND control = GetDlgItem(page, id);
    const int length = control ? GetWindowTextLengthW(control) : 0;
    if (length <= 0) return std::wstring();
    // One unit more than the text, for the terminator: "210" has length 3, needs 4 units and is
    // cut back to 3 below.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    // The reported length may exceed the real one, so the count actually copied decides.
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

bool IsChecked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void SetChecked(HWND page, int id, bool checked) { CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED); }

void EnableControl(HWND page, int id, bool enabled) {
    if (const HWND control = GetDlgItem(page, id)) EnableWindow(control, enabled ? TRUE : FALSE);
}

// A warning that cannot be shown has no one left to tell: its answer is the only button.
void WarnUser(HWND page, const std::wstring& text) {
    MessageBoxW(page, text.c_str(), L"PelmoraPrinter", MB_OK | MB_ICONWARNING);
}

INT_PTR AnswerApply(HWND page, const std::wstring& problem) {
    if (!problem.empty()) {
        WarnUser(page, problem);
        // A dialog procedure returns only whether it handled the message; the sheet takes the
        // answer itself from DWLP_MSGRESULT, once TRUE is returned.
        SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_INVALID_NOCHANGEPAGE);
    } else {
        SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
    }
    return TRUE;
}

}  // namespace pelmora::printui
