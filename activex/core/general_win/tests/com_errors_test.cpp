// The library's boundary for the callbacks no page call waits for: a failure is recorded in the
// shared error text, then undone by the callback's own step (whose failure is recorded too), and
// the default is answered.
#include <gtest/gtest.h>

#include <windows.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "activex/core/general_win/com_errors.h"
#include "activex/core/general_win/thread_state.h"

using namespace pelmora;

namespace {

class GuardedCallbacks : public ::testing::Test {
protected:
    void SetUp() override { CurrentThreadState().errorText.clear(); }
    void TearDown() override { CurrentThreadState().errorText.clear(); }
};

LRESULT Failing() { throw std::runtime_error("step failed"); }
LRESULT Answering() { return 5; }

TEST_F(GuardedCallbacks, AFailureIsRecordedThenUndone) {
    std::vector<std::wstring> seenWhileUndoing;
    const auto undo = [&] { seenWhileUndoing.push_back(CurrentThreadState().errorText); };
    EXPECT_EQ(GuardedCallback<LRESULT>(3, Failing, undo), 3);
    EXPECT_EQ(seenWhileUndoing, std::vector<std::wstring>{L"step failed"});
    EXPECT_EQ(CurrentThreadState().errorText, L"step failed");

    EXPECT_EQ(GuardedCallback<LRESULT>(3, Answering, undo), 5);
    EXPECT_EQ(seenWhileUndoing.size(), 1u);  // nothing failed: nothing to undo
}

TEST_F(GuardedCallbacks, AFailureWhileUndoingIsRecordedToo) {
    const auto undo = [] { throw std::runtime_error("undoing failed"); };
    EXPECT_EQ(GuardedCallback<LRESULT>(0, Failing, undo), 0);
    EXPECT_EQ(CurrentThreadState().errorText, L"undoing failed");
}

TEST_F(GuardedCallbacks, TheWindowsBoundaryIsGuardedCallback) {
    int undone = 0;
    const auto undo = [&] { ++undone; };
    EXPECT_EQ(GuardedCallbackBoundary::Run(nullptr, LRESULT{0}, Failing, undo), 0);
    EXPECT_EQ(undone, 1);
    EXPECT_EQ(CurrentThreadState().errorText, L"step failed");
    EXPECT_EQ(GuardedCallbackBoundary::Run(nullptr, LRESULT{0}, Answering, undo), 5);
    EXPECT_EQ(undone, 1);
}

}  // namespace
