#pragma once
// What the last call of a system dialog answered, kept where its caller can read it: each dialog
// function takes a DialogCallResult to fill (or none).
#include <windows.h>

#include <cstdint>

namespace pelmora {

class DialogCallResult {
public:
    // The dialog call's own result: 1 when the user chose, 0 when the user cancelled or the dialog
    // failed, another value when the dialog could not be made at all (Wine answers -1 then).
    int32_t APIReturn() const { return apiReturn_; }
    // Why the dialog failed (CommDlgExtendedError: a CDERR_, FNERR_, CFERR_ or PDERR_ code); 0
    // after a choice and after a cancel, so that a failure is told from a cancel. (Wine keeps a
    // thread's last code until another failure replaces it: there a cancel that follows a failure
    // reads the failure's code.)
    uint32_t ExtendedError() const { return extendedError_; }

    // Keeps `result` of the dialog call just made and, unless it is 1, the extended error. Call it
    // straight after the dialog call, before another call can change what the system answers.
    void Record(BOOL result);

private:
    int32_t apiReturn_ = 0;
    uint32_t extendedError_ = 0;
};

// Whether the user chose in the dialog call that answered `result`: a result above 0. Records the
// call in `lastCall` when there is one.
bool DialogCallChose(BOOL result, DialogCallResult* lastCall);

}  // namespace pelmora
