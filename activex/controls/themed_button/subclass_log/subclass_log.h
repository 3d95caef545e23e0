#pragma once
// The texts that a control writes to the application event log when subclassing one of its windows
// fails: "<owner>.<routine>: <message>", as in "ucButton.sc_Subclass: Invalid window handle".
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

inline constexpr wchar_t kSubclassRoutine[] = L"sc_Subclass";

// "<owner>.<routine>: <message>".
std::wstring SubclassLogEntry(std::wstring_view owner, std::wstring_view routine, std::wstring_view message);

// The entry for a refused subclass; `lastError` (decimal) only for kSetFailed.
std::wstring SubclassRefusalEntry(std::wstring_view owner, SubclassRefusal refusal, uint32_t lastError);

}  // namespace pelmora
