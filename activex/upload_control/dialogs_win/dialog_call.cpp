#include "activex/upload_control/dialogs_win/dialog_call.h"

#include <commdlg.h>

namespace pelmora {

void DialogCallResult::Record(BOOL result) {
    apiReturn_ = static_cast<int32_t>(result);
    // A dialog call answers 0 for a failure as for a cancel; only the extended error, 0 for the
    // cancel, tells them apart, so it is asked for every result but a choice.
    extendedError_ = result == 1 ? 0 : CommDlgExtendedError();
}

bool DialogCallChose(BOOL result, DialogCallResult* lastCall) {
    if (lastCall) lastCall->Record(result);
    // A dialog that could not be made answers -1 under Wine: no choice, though not 0.
    return result > 0;
}

}  // namespace pelmora
