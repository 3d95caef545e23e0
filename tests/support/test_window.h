#pragma once
// A window of a class of the test's own, made in a test's set-up and destroyed with its owner.
#include <windows.h>

#include "common/win/module.h"
#include "common/win/owners.h"

namespace pelmora::test {

inline UniqueWindow MakeTestWindow(const wchar_t* className, WNDPROC procedure, DWORD exStyle, DWORD style,
                                   const wchar_t* title, RECT place) {
    WNDCLASSEXW windowClass{sizeof windowClass};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ThisModule();
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);  // already there for the program's next test: nothing to do
    return UniqueWindow(CreateWindowExW(exStyle, className, title, style, place.left, place.top,
                                        place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                                        ThisModule(), nullptr));
}

}  // namespace pelmora::test
