/*
 * Turns a dialog's failure number into the number a script sees, and that into the code passed
 * between COM objects.
 */
#include "activex/upload_control/dialogs/dialog_error_number.h"

namespace pelmora {
namespace {

constexpr int32_t kLargestScriptErrorNumber = 1000;
constexpr uint32_t kScriptErrorBase = 0x800A0000;  // failure codes of the control facility
constexpr int32_t kInvalidProcedureCall = 5;

}  // namespace

int32_t DialogErrorNumber(int32_t number) {
    if (number <= kLargestScriptErrorNumber) return number;
    return static_cast<int32_t>(static_cast<uint32_t>(number) | kObjectErrorBase);
}

uint32_t DialogErrorCode(int32_t number) {
    const int32_t raised = DialogErrorNumber(number);
    // 0x1002 was raised as 0x80041002, which is negative and passes unchanged; 13 goes on to
    // become 0x800A000D.
    if (raised < 0) return static_cast<uint32_t>(raised);
    return kScriptErrorBase | static_cast<uint32_t>(raised == 0 ? kInvalidProcedureCall : raised);
}

}  // namespace pelmora
