// Gives the display of the desktop it runs on another size, as a program of the user's would:
//   pelmora_display_resizer WIDTH HEIGHT
// Its exit code is ChangeDisplaySettingsEx's answer (DISP_CHANGE_SUCCESSFUL, 0, when the display
// took the size), or DISP_CHANGE_BADPARAM for arguments it cannot read.
//
// The capture tests change the display from this program, not from a thread of their own: under
// Wine a mode change made from one thread while another thread of the same process is inside
// ShowWindow can leave both waiting for each other for ever.
#include <windows.h>

#include <cstdlib>
#include <cwchar>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    if (__argc != 3) return DISP_CHANGE_BADPARAM;
    wchar_t* end = nullptr;
    const unsigned long width = std::wcstoul(__wargv[1], &end, 10);
    if (*end != L'\0') return DISP_CHANGE_BADPARAM;
    const unsigned long height = std::wcstoul(__wargv[2], &end, 10);
    if (*end != L'\0' || width == 0 || height == 0) return DISP_CHANGE_BADPARAM;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = width;
    mode.dmPelsHeight = height;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
    return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, CDS_FULLSCREEN, nullptr);
}
