/*
 * Expects a true answer for an error text and for an empty one under the same source name.
 */
#include <gtest/gtest.h>

#include "common/win/event_log.h"

using namespace pelmora;

TEST(ApplicationLog, TakesAnErrorEntryUnderAnUnregisteredSource) {
    EXPECT_TRUE(WriteApplicationLogError(L"PelmoraTest", L"ucButton.sc_Subclass: Invalid window handle"));
    EXPECT_TRUE(WriteApplicationLogError(L"PelmoraTest", L""));
}
