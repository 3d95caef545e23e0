#pragma once
// What other processes see of a running traydesk: the second instance finds the first through
// these names, and the tests drive the window through them.
namespace pelmora::traydesk {

inline constexpr wchar_t kMainWindowClass[] = L"TraydeskMainWindow";
// A marker of the user's session: held while an instance runs.
inline constexpr wchar_t kSingleInstanceMutex[] = L"Local\\Pelmora.traydesk.SingleInstance";
// Registered message that asks the running instance to come forward.
inline constexpr wchar_t kBringForwardMessage[] = L"Pelmora.traydesk.BringForward";
// The message the notification area sends for mouse events on the icon; lParam is the mouse message.
inline constexpr unsigned kTrayCallbackMessage = 2025;

// Control identifiers of the main window.
inline constexpr int kOkButtonId = 1;  // IDOK, so that Enter in the entry box presses it
inline constexpr int kAddressLabelId = 1001;
inline constexpr int kAddressEditId = 1002;
inline constexpr int kExampleLabelId = 1003;
inline constexpr int kBrowserId = 1004;

}  // namespace pelmora::traydesk
