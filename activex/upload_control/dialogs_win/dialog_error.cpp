/*
 * Turns a failure number into its failure code and throws that without a description, so control
 * never returns.
 */
#include "activex/upload_control/dialogs_win/dialog_error.h"

#include <string>

#include "activex/upload_control/dialogs/dialog_error_number.h"
#include "common/win/win_error.h"

namespace pelmora {

void RaiseDialogError(int32_t number) {
    ThrowWithDescription(static_cast<HRESULT>(DialogErrorCode(number)), std::wstring());
}

}  // namespace pelmora
