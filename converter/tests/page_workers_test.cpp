// How many pages are converted at once.
#include "converter/core/page_workers.h"

#include <gtest/gtest.h>

namespace pelmora::converter {
namespace {

// An explicit request may exceed the cores, so "3" on one core gives 3, and the cap is its only
// bound. Text that is not wholly a positive number, such as "2x" or " 2", falls back to the core
// count, with at least one worker.
TEST(PageWorkerCount, TakesTheSettingOrTheCoresWithinTheCap) {
    struct Case {
        const wchar_t* requested;
        unsigned cores;
        int expected;
    };
    const Case cases[] = {
        {L"", 8, kMaxPageWorkers},
        {L"", 4, 4},
        {L"", 1, 1},
        {L"", 0, 1},
        {L"1", 8, 1},
        {L"3", 1, 3},
        {L"99", 8, kMaxPageWorkers},
        {L"99999999999", 8, kMaxPageWorkers},
        {L"0", 2, 2},
        {L"-2", 2, 2},
        {L"2x", 4, 4},
        {L" 2", 4, 4},
        {L"x", 3, 3},
    };
    for (const Case& c : cases) EXPECT_EQ(PageWorkerCount(c.requested, c.cores), c.expected) << "case " << (&c - cases);
}

// Twice the workers, with zero workers counted as one.
TEST(PagesInFlight, LeavesEveryWorkerASpare) {
    EXPECT_EQ(PagesInFlight(1), 2);
    EXPECT_EQ(PagesInFlight(6), 12);
    EXPECT_EQ(PagesInFlight(0), 2);
}

}  // namespace
}  // namespace pelmora::converter
