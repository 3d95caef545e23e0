// The numbers a dialog failure is raised with: the script's own up to 1000, object errors above,
// and the failure codes both travel as.
#include "activex/upload_control/dialogs/dialog_error_number.h"

#include <gtest/gtest.h>

using namespace pelmora;

TEST(DialogErrorNumber, ScriptNumbersUpTo1000AndObjectErrorsAbove) {
    struct Case {
        int32_t number;
        uint32_t raised;
        uint32_t code;
    } const cases[] = {
        {1, 1, 0x800A0001},
        {5, 5, 0x800A0005},
        {1000, 1000, 0x800A03E8},
        {1001, 0x800403E9, 0x800403E9},
        {0x3003, 0x80043003, 0x80043003},   // a selection too long for the file dialog's buffer
        {0xFFFF, 0x8004FFFF, 0x8004FFFF},   // the dialog could not be made
        {0x10003, 0x80050003, 0x80050003},  // or-ed, not added: the bits above the base's stay
        {0, 0, 0x800A0005},                 // no error has number 0
        {static_cast<int32_t>(0x80004005), 0x80004005, 0x80004005},  // a failure code already
        {-1, 0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(static_cast<uint32_t>(DialogErrorNumber(c.number)), c.raised);
        EXPECT_EQ(DialogErrorCode(c.number), c.code);
    }
}
