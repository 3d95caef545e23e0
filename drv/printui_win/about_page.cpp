// The About page: the printer's name, its maker and a link line that opens the maker's site.
#include <windows.h>
#include <shellapi.h>

#include "drv/printui/maker_link.h"
#include "drv/printui_win/page_resources.h"
#include "drv/printui_win/plugin_call.h"
#include "drv/printui_win/property_pages.h"

namespace pelmora::printui {
namespace {

// Whether the cursor lies on the link line; the line is a plain label that takes no clicks itself.
bool CursorOnLink(HWND page) {
    POINT cursor{};
    RECT link{};
    const HWND line = GetDlgItem(page, IDC_ABOUT_LINK);
    return line && GetCursorPos(&cursor) && GetWindowRect(line, &link) && PtInRect(&link, cursor);
}

}  // namespace

INT_PTR CALLBACK AboutDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    return PluginCallback<INT_PTR>(FALSE, [&] {
        INT_PTR handled = FALSE;
        switch (message) {
            case WM_INITDIALOG: {
                const std::wstring line = std::wstring(kLinkLinePrefix) + kMakerWebAddress;
                SetDlgItemTextW(page, IDC_ABOUT_LINK, line.c_str());  // the resource's text stays on failure
                handled = TRUE;
                break;
            }
            case WM_SETCURSOR:
                SetCursor(LoadCursorW(nullptr, CursorOnLink(page) ? IDC_HAND : IDC_ARROW));
                SetWindowLongPtrW(page, DWLP_MSGRESULT, TRUE);
                handled = TRUE;
                break;
            case WM_CTLCOLORSTATIC:
                if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, IDC_ABOUT_LINK)) {
                    const HDC dc = reinterpret_cast<HDC>(wParam);
                    SetTextColor(dc, RGB(0, 0, 255));
                    SetBkMode(dc, TRANSPARENT);
                    handled = reinterpret_cast<INT_PTR>(GetStockObject(NULL_BRUSH));  // the page shows through
                }
                break;
            case WM_LBUTTONDOWN:
                if (CursorOnLink(page)) {
                    // A site that cannot be opened is left unopened: there is nothing to retry.
                    ShellExecuteW(page, L"open", kMakerWebAddress, nullptr, nullptr, SW_SHOW);
                    handled = TRUE;
                }
                break;
            case WM_COMMAND:
                handled = TRUE;
                break;
            default:
                break;
        }
        return handled;
    });
}

}  // namespace pelmora::printui
