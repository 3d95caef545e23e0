/*
 * Checks that a time stamp has fixed-width fields, with milliseconds padded to three digits.
 */
#include <gtest/gtest.h>

#include "activex/core/general/time_stamp.h"

using namespace pelmora;

TEST(FormatTimeStamp, HasSeventeenZeroPaddedDigits) {
    EXPECT_EQ(FormatTimeStamp(2026, 1, 2, 3, 4, 5, 6), L"20260102030405006");
    EXPECT_EQ(FormatTimeStamp(2026, 12, 31, 23, 59, 59, 999), L"20261231235959999");
}
