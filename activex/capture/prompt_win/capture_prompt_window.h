#pragma once
// The capture prompt: a small topmost window that asks the user to bring the window to capture to
// the front. Its start button hides it, grabs the whole screen and runs the region selector; its
// close box cancels. However it ends (start, close box, closed by anyone, destroyed), the thread's
// capture status becomes "ok", "cancel" or, when the user finished a selection whose picture did
// not reach the clipboard, "error" (the thread's error text then says why), and the prompt goes
// away. One prompt per thread; its title marks a running capture for every process (one capture
// at a time).
#include <windows.h>

#include <string>

namespace pelmora {

// The window class of the prompt's close image (a child of the prompt).
inline constexpr wchar_t kCapturePromptCloseClass[] = L"PelmoraCapturePromptClose";

// The running prompt of any process and thread, or null.
HWND FindCapturePrompt();

// Shows this thread's prompt (made anew) centred on the screen and topmost, with the texts of
// `languageCode`. The capture status must be empty already; the prompt sets it when it ends.
// Throws WinError when the window cannot be made.
void ShowCapturePrompt(const std::wstring& languageCode);

// Ends this thread's prompt as a cancel, as its close box does; while the user selects, the
// selection is cancelled and the prompt ends with it. Nothing when the thread shows no prompt.
void CancelCapturePrompt();

}  // namespace pelmora
