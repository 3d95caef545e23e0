#pragma once
// The IObjectSafety answers that every scriptable object of the library gives, from the thread's
// two safety flags. Hosts may pass a null interface id through the reference: that is success.
#include <windows.h>

namespace pelmora {

HRESULT AnswerSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) noexcept;
HRESULT ChangeSafetyOptions(REFIID riid, DWORD optionsMask, DWORD enabledOptions) noexcept;

}  // namespace pelmora
