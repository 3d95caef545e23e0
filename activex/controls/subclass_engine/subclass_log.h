#pragma once
// The texts that the window-subclassing engine writes to the application event log when one of its
// operations is refused: "<owner>.<routine>: <message>", as in
// "ucButton.sc_Subclass: Invalid window handle". The routine names and messages are the entries'
// fixed texts, which whoever reads the log searches for.
#include <cstdint>
#include <string>
#include <string_view>

namespace pelmora {

// Why a window was not subclassed.
enum class SubclassRefusal {
    kInvalidWindow,      // the handle is not a window
    kOtherProcess,       // the window belongs to another process
    kAlreadySubclassed,  // the owner subclassed it before
    kSetFailed,          // the system refused to install the subclass (with its last error)
};

// The routines that write entries.
inline constexpr wchar_t kSubclassRoutine[] = L"sc_Subclass";
inline constexpr wchar_t kUnSubclassRoutine[] = L"sc_UnSubclass";
inline constexpr wchar_t kAddMsgRoutine[] = L"zAddMsg";
inline constexpr wchar_t kDelMsgRoutine[] = L"zDelMsg";
inline constexpr wchar_t kMapWindowRoutine[] = L"zMap_hWnd";

inline constexpr wchar_t kCallbackNotFound[] = L"Callback method not found";
inline constexpr wchar_t kSubclassingNotStarted[] = L"Subclassing hasn't been started";
inline constexpr wchar_t kWindowNotSubclassed[] = L"Window handle isn't subclassed";
inline constexpr wchar_t kMessageTableOverflow[] =
    L"Message table overflow. Either increase the value of Const MSG_ENTRIES or use ALL_MESSAGES instead of specific "
    L"message values";

// "<owner>.<routine>: <message>".
std::wstring SubclassLogEntry(std::wstring_view owner, std::wstring_view routine, std::wstring_view message);

// The entry for a refused subclass; `lastError` (decimal) only for kSetFailed.
std::wstring SubclassRefusalEntry(std::wstring_view owner, SubclassRefusal refusal, uint32_t lastError);

// "Message &H<number in upper-case hexadecimal, no leading zeros> not found in table".
std::wstring MessageNotFoundText(uint32_t message);

}  // namespace pelmora
