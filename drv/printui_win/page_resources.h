#pragma once
// Resource numbers of the plug-in library, shared by its resource script and its code.
#define PRINTUI_MANIFEST_ID 2
#define IDD_FILE_OPTIONS 103
#define ICON_PRINTER 105
#define IDD_ABOUT 106
#define IDD_PAGE_SETTINGS 107
#define IDC_ABOUT_LINK 1001
