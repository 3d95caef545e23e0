#pragma once
// The numbers of the errors that the common dialogs raise for a failure, as a page's script sees
// them and as they travel between COM objects.
#include <cstdint>

namespace pelmora {

// The base of the numbers of object errors (failure codes of the interface facility).
constexpr uint32_t kObjectErrorBase = 0x80040000;

// The number raised for failure `number`: up to 1000, a number of the script's own errors, as it
// is; a larger one (a dialog's extended error code) combined with kObjectErrorBase by a bitwise or.
int32_t DialogErrorNumber(int32_t number);

// The failure code the raised number travels as: a number that is a failure code already (an object
// error) as it is; a script error number n from 1 up as 0x800A0000 + n, which a script reads back
// as n; 0, which no script error has, as the script's "invalid procedure call" (5).
uint32_t DialogErrorCode(int32_t number);

}  // namespace pelmora
