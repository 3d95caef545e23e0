// Holds the Wine prefix's desktop for a whole test session (started by scripts/wine-session.sh).
//
// Wine starts the desktop's manager, explorer.exe, for the first program that needs the desktop,
// and hands it that program's standard error; the manager ends about a second after the last
// program on the desktop. A test program that happened to start it left its output pipe open
// for as long as the tests beside it kept the desktop busy, and ctest waits for a test's pipe to
// close: the test hung until its time ran out. This program starts the manager with output that
// goes nowhere and stays on the desktop until the session ends, so no test program starts it.
//
// It writes "ready" to standard output once the desktop is there.
#include <windows.h>

#include <cstdio>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    if (!GetDesktopWindow()) return 1;
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
