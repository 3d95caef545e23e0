#pragma once
// The dialog procedures of the plug-in's three property pages.
#include <windows.h>

namespace pelmora::printui {

INT_PTR CALLBACK FileOptionsDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PageSettingsDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK AboutDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace pelmora::printui
