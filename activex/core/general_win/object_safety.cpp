/*
 * Answers IObjectSafety calls by handing the interface id as text and a copy of the thread's two
 * flags to QuerySafety or ChangeSafety, then mapping the verdict to an HRESULT. Neither function
 * writes the thread's flags. The null id is tested before anything reads the reference.
 */
#include "activex/core/general_win/object_safety.h"

#include <objsafe.h>

#include "activex/core/general/editor_rules.h"
#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/thread_state.h"
#include "common/win/system_text.h"

namespace pelmora {
namespace {

// Keeps the compiler from assuming that a reference cannot be null.
bool IsNullReference(const IID& riid) {
    const IID* address = &riid;
    // The empty asm claims to read and modify address, so the comparison below cannot be folded to
    // false.
    asm("" : "+r"(address));
    return address == nullptr;
}

HRESULT SafetyResult(SafetyAnswer answer) {
    switch (answer) {
        case SafetyAnswer::Ok:
            return S_OK;
        case SafetyAnswer::Fail:
            return E_FAIL;
        default:
            return E_NOINTERFACE;
    }
}

SafetyFlags CurrentSafetyFlags() {
    const ThreadState& thread = CurrentThreadState();
    return SafetyFlags{thread.safeForScripting, thread.safeForInitialising};
}

}  // namespace

HRESULT AnswerSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) noexcept {
    if (!supported) return E_POINTER;
    *supported = kSafeForScripting | kSafeForInitialising;
    // By now supported is filled in, whatever the verdict; enabled stays untouched for a null id.
    if (IsNullReference(riid)) return S_OK;
    return GuardedCall(IID_IObjectSafety, [&] {
        uint32_t answer = 0;
        const SafetyAnswer verdict = QuerySafety(GuidText(riid), CurrentSafetyFlags(), answer);
        if (verdict == SafetyAnswer::Ok) {
            // Needed only for an accepted id: a refused one gets its own code even when enabled is
            // null.
            if (!enabled) return E_POINTER;
            *enabled = answer;
        }
        return SafetyResult(verdict);
    });
}

HRESULT ChangeSafetyOptions(REFIID riid, DWORD optionsMask, DWORD enabledOptions) noexcept {
    if (IsNullReference(riid)) return S_OK;
    return GuardedCall(IID_IObjectSafety, [&] {
        return SafetyResult(ChangeSafety(GuidText(riid), CurrentSafetyFlags(), optionsMask, enabledOptions));
    });
}

}  // namespace pelmora
